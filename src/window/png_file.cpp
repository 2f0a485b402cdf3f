/*
 * Checks that the pixel buffer fits its dimensions, then has stb encode it as PNG.
 */
#include "window/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace window {

void WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba) {
    // stb gets a bare pointer, so a short buffer would be read past its end. A 2 x 3 image needs
    // 24 bytes; widening before multiplying avoids int overflow.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw PngError("cannot write '" + file.string() + "': " + std::to_string(rgba.size()) +
                       " bytes are not " + std::to_string(width) + " x " + std::to_string(height) +
                       " RGBA pixels");
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw PngError("cannot write the screenshot '" + file.string() + "'");
    }
}

}  // namespace window
