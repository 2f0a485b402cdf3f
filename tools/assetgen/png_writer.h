// Encodes images as PNG through stb_image_write.
#pragma once

#include <string>

#include "texture_kit.h"

namespace assetgen {

// The bytes of `image` as a PNG file.
std::string PngBytes(const Image& image);

}  // namespace assetgen
