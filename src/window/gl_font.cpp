#include "window/gl_font.h"

#include <optional>
#include <string>

#include <GLES3/gl3.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "window/packaged_game.h"

namespace window {

namespace {

// Edge of the square atlas. [Units: pixels]
constexpr int kAtlasSize = 1024;

}  // namespace

char32_t NextCodePoint(std::string_view utf8, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(utf8[index++]);
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0 || index + extra > utf8.size()) {
        return U'?';
    }
    char32_t value = lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(utf8[index]);
        if ((next & 0xc0) != 0x80) {
            return U'?';
        }
        value = (value << 6) | (next & 0x3f);
        ++index;
    }
    return value;
}

GlFont::GlFont(const std::filesystem::path& file) {
    // Through SDL's file streams, so that a packaged game reads its fonts from its assets.
    const std::optional<std::string> bytes = ReadFileThroughSdl(file.string());
    if (!bytes) {
        throw FontError("cannot open the font file '" + file.string() + "'");
    }
    const std::vector<unsigned char> data(bytes->begin(), bytes->end());
    stbtt_fontinfo info;
    if (data.empty() || stbtt_InitFont(&info, data.data(), 0) == 0) {
        throw FontError("the font file '" + file.string() + "' is not a TrueType font");
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    _ascent = ascent * scale;
    _descent = -descent * scale;

    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_packedchar, kLast - kFirst + 1> packed{};
    stbtt_pack_context pack{};
    stbtt_PackBegin(&pack, atlas.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, data.data(), 0, kBakedSize, kFirst,
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (ok == 0) {
        throw FontError("the font file '" + file.string() + "' does not fit the atlas");
    }
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        Glyph& glyph = _glyphs[i];
        // stb's y grows downwards; ours grows upwards from the baseline.
        glyph.quad.min = {c.xoff, -c.yoff2};
        glyph.quad.max = {c.xoff2, -c.yoff};
        glyph.quad.uvMin = {c.x0 / float(kAtlasSize), c.y1 / float(kAtlasSize)};
        glyph.quad.uvMax = {c.x1 / float(kAtlasSize), c.y0 / float(kAtlasSize)};
        glyph.advance = c.xadvance;
    }

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFont::~GlFont() {
    glDeleteTextures(1, &_texture);
}

const GlFont::Glyph& GlFont::GlyphOf(char32_t character) const {
    if (character < kFirst || character > kLast) {
        character = U'?';
    }
    return _glyphs[character - kFirst];
}

float GlFont::Measure(std::string_view utf8, float size) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        width += GlyphOf(NextCodePoint(utf8, i)).advance;
    }
    return width * size / kBakedSize;
}

void GlFont::Layout(std::string_view utf8, float size, glm::vec2& pen,
                    std::vector<GlyphQuad>& out) const {
    const float scale = size / kBakedSize;
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph& glyph = GlyphOf(NextCodePoint(utf8, i));
        GlyphQuad quad = glyph.quad;
        quad.min = pen + quad.min * scale;
        quad.max = pen + quad.max * scale;
        out.push_back(quad);
        pen.x += glyph.advance * scale;
    }
}

}  // namespace window
