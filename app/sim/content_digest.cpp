/*
 * Runs the names, sizes and bytes of five content files through one running 64-bit FNV-1a hash and
 * returns it as text.
 */
#include "content_digest.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "content/content_files.h"
#include "scene/camera_content_loader.h"
#include "scene/fish_content_loader.h"
#include "scene/game_config_loader.h"
#include "scene/gear_content_loader.h"
#include "scene/levels_loader.h"

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// The cast keeps bytes above 127 from being sign-extended, which would change the upper bits of
// the hash. The multiplication wraps modulo 2^64, as FNV intends.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
}

}  // namespace

std::string ContentDigest() {
    // The order is part of the digest: moving, adding or removing an entry changes the result for
    // unchanged content.
    constexpr std::array<std::string_view, 5> kFiles{kGameConfigFile, kLevelsFile, kFishFile,
                                                     kGearFile, kCamerasFile};
    std::uint64_t hash = kFnvOffset;
    for (const std::string_view file : kFiles) {
        // The name and the length keep one file's end from passing for the next one's start.
        const std::string bytes = platform::ReadContentFile(file);
        Mix(hash, file);
        // The explicit length is needed, as a view made from the literal alone would be empty.
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, std::to_string(bytes.size()));
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, bytes);
    }
    // Sixteen digits and the terminator; the format pads with leading zeros, so the length is
    // constant.
    std::array<char, 17> text{};
    std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(hash));
    return text.data();
}
