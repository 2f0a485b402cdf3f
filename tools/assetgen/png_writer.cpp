/*
 * Encodes a square RGBA image as PNG into a string, through a callback that appends each piece the
 * encoder hands it.
 */
#include "png_writer.h"

#include <stdexcept>

// Private to this file: the tinygltf library carries its own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace assetgen {

std::string PngBytes(const Image& image) {
    std::string bytes;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // Four bytes a pixel and no gap between rows: a 256-pixel image has a stride of 1024.
    if (stbi_write_png_to_func(append, &bytes, image.size, image.size, 4, image.rgba.data(),
                               image.size * 4) == 0) {
        throw std::runtime_error("the PNG encoder failed");
    }
    return bytes;
}

}  // namespace assetgen
