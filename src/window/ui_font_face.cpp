/*
 * Bakes characters 32 to 255 of a TrueType file into one bitmap with stb_truetype and lays text
 * out from the metrics kept beside it. The constructor does the parsing and rasterising, and the
 * font's bytes are gone once it returns; Measure and Layout then just scale the baked numbers by
 * size / kBakedSize. Both walk the text with NextCodePoint and look characters up with GlyphOf, so
 * a measured width matches how far Layout moves the pen for the same text.
 */
#include "window/ui_font_face.h"

#include <cstdint>
#include <optional>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "window/packaged_game.h"

namespace window {

namespace {

// "<file>: <problem> (from ...)", naming where the file comes from.
[[noreturn]] void Fail(const FontFile& file, const std::string& problem) {
    const std::string origin = file.debianPackage.empty()
                                   ? "the game package's assets"
                                   : "the Debian package " + file.debianPackage;
    throw FontError("font file " + file.path.string() + ": " + problem + " (from " + origin + ")");
}

// Big-endian unsigned integer of `bytes` bytes at `at`.
std::uint32_t ReadBigEndian(const std::vector<unsigned char>& data, std::size_t at,
                            std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        // Most significant byte first: 0x01 0x02 gives 258. The caller checks the range
        // beforehand.
        value = (value << 8) | data[at + i];
    }
    return value;
}

// Whether `data` starts as a TrueType font whose table directory and tables lie inside it:
// stb_truetype reads them without bounds checks.
bool IsWholeTrueTypeFont(const std::vector<unsigned char>& data) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kRecord = 16;
    // The size test has to come first, because stb reads the leading bytes. A result other than 0
    // means no font, or a collection whose first font starts further in.
    if (data.size() < kHeader || stbtt_GetFontOffsetForIndex(data.data(), 0) != 0) {
        return false;
    }
    const std::size_t tables = ReadBigEndian(data, 4, 2);
    if (kHeader + tables * kRecord > data.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kHeader + i * kRecord;
        // Held in 64 bits so that the sum below cannot wrap: 0xffffffff + 2 would be 1 in 32 bits
        // and pass.
        const std::uint64_t offset = ReadBigEndian(data, record + 8, 4);
        const std::uint64_t length = ReadBigEndian(data, record + 12, 4);
        if (offset + length > data.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// `index` must be below the text's size. It moves by at least one byte a call, so loops over bad
// text still end.
char32_t NextCodePoint(std::string_view utf8, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(utf8[index++]);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells how many bytes follow; -1 marks a continuation byte without a lead.
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0 || index + extra > utf8.size()) {
        return U'?';
    }
    // The mask keeps the lead's payload bits: 0xc3 0xa9 gives 3, then 3 * 64 + 0x29 = 233.
    char32_t value = lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(utf8[index]);
        // The offending byte is not consumed; the next call reads it as a lead of its own.
        if ((next & 0xc0) != 0x80) {
            return U'?';
        }
        value = (value << 6) | (next & 0x3f);
        ++index;
    }
    return value;
}

UiFontFace::UiFontFace(const FontFile& file)
    : _bitmap(static_cast<std::size_t>(kBitmapSize) * kBitmapSize) {
    // Through SDL's file streams, so that a packaged game reads its fonts from its assets.
    const std::optional<std::string> bytes = ReadFileThroughSdl(file.path.string());
    if (!bytes) {
        Fail(file, "no such file, or it cannot be read");
    }
    // `info` points into this copy, so it must live until the baking is done.
    const std::vector<unsigned char> data(bytes->begin(), bytes->end());
    stbtt_fontinfo info;
    if (!IsWholeTrueTypeFont(data) || stbtt_InitFont(&info, data.data(), 0) == 0) {
        Fail(file, "not a TrueType font");
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    _ascent = ascent * scale;
    // stb gives the descent as a negative number; it is stored as a positive distance.
    _descent = -descent * scale;

    std::array<stbtt_packedchar, kLast - kFirst + 1> packed{};
    stbtt_pack_context pack{};
    stbtt_PackBegin(&pack, _bitmap.data(), kBitmapSize, kBitmapSize, 0, kPadding, nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, data.data(), 0, kBakedSize, kFirst,
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (ok == 0) {
        Fail(file, "its characters do not fit the bitmap");
    }
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        Glyph& glyph = _glyphs[i];
        // stb's y grows downwards; ours grows upwards from the baseline.
        glyph.quad.min = {c.xoff, -c.yoff2};
        glyph.quad.max = {c.xoff2, -c.yoff};
        // The quad's lower edge is the later bitmap row, hence y1 goes with uvMin and y0 with
        // uvMax.
        glyph.quad.uvMin = {c.x0 / float(kBitmapSize), c.y1 / float(kBitmapSize)};
        glyph.quad.uvMax = {c.x1 / float(kBitmapSize), c.y0 / float(kBitmapSize)};
        glyph.advance = c.xadvance;
    }
}

const UiFontFace::Glyph& UiFontFace::GlyphOf(char32_t character) const {
    if (character < kFirst || character > kLast) {
        character = U'?';
    }
    return _glyphs[character - kFirst];
}

float UiFontFace::Measure(std::string_view utf8, float size) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        width += GlyphOf(NextCodePoint(utf8, i)).advance;
    }
    return width * size / kBakedSize;
}

void UiFontFace::Layout(std::string_view utf8, float size, glm::vec2& pen,
                        std::vector<GlyphQuad>& out) const {
    const float scale = size / kBakedSize;
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph& glyph = GlyphOf(NextCodePoint(utf8, i));
        GlyphQuad quad = glyph.quad;
        quad.min = pen + quad.min * scale;
        quad.max = pen + quad.max * scale;
        // The quad is placed before the pen advances, and the pen carries on into the caller's
        // next piece of text.
        out.push_back(quad);
        pen.x += glyph.advance * scale;
    }
}

}  // namespace window
