/*
 * Vets a PNG from its bytes alone, without decoding any pixels. The signature is compared first,
 * then stb_image parses the header for the size, and the size is held to the texture limit last. A
 * failure at any step throws a ContentError that starts with the display name, so a size that is
 * returned has passed all three.
 */
#include "model/png_check.h"

#include <climits>
#include <string>

#include "content/content_files.h"

// Only the header's size reading is used; its decoder, inlined here, trips a false warning of
// GCC's.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

PngSize CheckPng(std::string_view bytes, std::string_view displayName) {
    const std::string name(displayName);
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // substr stops at the end of the input, so fewer than eight bytes, or none, simply compare
    // unequal. The INT_MAX bound keeps the cast to int below from overflowing.
    if (bytes.substr(0, kSignature.size()) != kSignature || bytes.size() > INT_MAX) {
        throw ContentError(name +
                           ": expected a PNG image (a file starting with the PNG signature)");
    }
    PngSize size;
    int channels = 0;
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &size.width, &size.height,
                              &channels) == 0) {
        throw ContentError(name + ": expected a PNG image, found one that cannot be read (" +
                           stbi_failure_reason() + ")");
    }
    // Both limits are inclusive: 4096 x 4096 passes, 4097 x 1 throws.
    if (size.width < 1 || size.height < 1 || size.width > kMaxTextureSide ||
        size.height > kMaxTextureSide) {
        throw ContentError(name + ": expected a PNG image of 1 to " +
                           std::to_string(kMaxTextureSide) + " pixels a side, found " +
                           std::to_string(size.width) + " x " + std::to_string(size.height));
    }
    return size;
}

}  // namespace platform
