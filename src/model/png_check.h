// Checks that bytes hold a PNG image a renderer can decode, without decoding it.
#pragma once

#include <string_view>

namespace platform {

// Most pixels along either side of a texture. [Limit: > 0]
inline constexpr int kMaxTextureSide = 4096;

struct PngSize {
    int width = 0;
    int height = 0;
};

// The image's size. Throws ContentError "<displayName>: expected a PNG image ..." for anything
// that is not a PNG of 1 to kMaxTextureSide pixels a side.
PngSize CheckPng(std::string_view bytes, std::string_view displayName);

}  // namespace platform
