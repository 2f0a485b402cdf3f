// Writing screenshots: RGBA pixels, rows from top to bottom, to a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace window {

// The file could not be written; the message names it.
class PngError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `rgba` (width * height * 4 bytes) to `file`. Throws PngError when the size does not
// match or the file cannot be written.
void WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba);

}  // namespace window
