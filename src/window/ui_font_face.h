// A face of the interface's font in memory: the printable Latin-1 characters of a TrueType file
// baked into one single-channel bitmap at a fixed pixel size (with room around each glyph for
// mipmaps and an outline), and the metrics to lay text out at any size. No GL: the text-fit
// checks lay text out with it as the renderer does.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "content/content_files.h"

namespace window {

// A font file that is missing or unreadable: content the game cannot start without, reported as
// content is. The message names the file and where it comes from.
class FontError : public platform::ContentError {
  public:
    using platform::ContentError::ContentError;
};

// A font file and where it comes from, which a message names when the file is missing.
struct FontFile {
    std::filesystem::path path;
    // The Debian package that installs it; empty for a file of the game's own package (assets).
    std::string debianPackage;
};

// One character's quad: positions relative to the pen on the baseline (y up), bitmap corners.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

class UiFontFace {
  public:
    // Size the bitmap is baked at. [Units: pixels]
    static constexpr float kBakedSize = 96.0f;
    // Edge of the square bitmap. [Units: pixels]
    static constexpr int kBitmapSize = 2048;
    // Free pixels around each glyph in the bitmap: an outline of up to kOutlineTexels and the
    // smaller mipmap levels stay clear of the neighbours. [Units: pixels]
    static constexpr int kPadding = 14;
    // Width of the dark outline of light text, in bitmap pixels (so a share of the text's size).
    static constexpr float kOutlineTexels = 6.0f;

    // Reads and bakes `file`. Throws FontError.
    explicit UiFontFace(const FontFile& file);

    // The baked glyphs, one byte a pixel, rows from the top.
    const std::vector<unsigned char>& Bitmap() const { return _bitmap; }
    // Ascent above and descent below the baseline at `size`. [Units: pixels]
    float Ascent(float size) const { return _ascent * size / kBakedSize; }
    float Descent(float size) const { return _descent * size / kBakedSize; }
    // Width of `utf8` at `size`. [Units: pixels]
    float Measure(std::string_view utf8, float size) const;
    // Appends the quads of `utf8` at `size` from the pen at `pen` (advanced past the text).
    void Layout(std::string_view utf8, float size, glm::vec2& pen,
                std::vector<GlyphQuad>& out) const;

  private:
    struct Glyph {
        GlyphQuad quad;
        float advance = 0.0f;
    };
    const Glyph& GlyphOf(char32_t character) const;

    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 255;
    std::array<Glyph, kLast - kFirst + 1> _glyphs{};
    float _ascent = 0.0f;
    float _descent = 0.0f;
    std::vector<unsigned char> _bitmap;
};

// The next character of `utf8` from `index` (advanced); invalid bytes read as '?'.
char32_t NextCodePoint(std::string_view utf8, std::size_t& index);

}  // namespace window
