/*
 * Places styled text in two passes over its broken lines: the first adds up their heights so that
 * the block can be centred, the second goes down from its top, aligns each line by its measured
 * width and lets the faces append quads at a moving pen. Line breaking and alignment measure with
 * the same faces that place the glyphs, so their widths agree.
 */
#include "window/ui_text_layout.h"

#include <algorithm>

#include "window/text_lines.h"

namespace window {

std::vector<UiGlyph> LayOutText(const std::vector<platform::TextRun>& runs,
                                const platform::PixelRect& box, platform::TextAlignment alignment,
                                float fontSize, const UiFaces& faces) {
    auto faceOf = [&](const platform::TextStyle& style) -> const UiFontFace& {
        return faces.For(UiFaces::IndexFor(style));
    };
    const std::vector<TextLine> lines =
        BreakLines(runs, box.Width(), [&](std::string_view text, const platform::TextStyle& style) {
            return faceOf(style).Measure(text, style.size);
        });
    auto lineSize = [&](const TextLine& line) {
        // Starting from the label's size gives a line without pieces a height too.
        float size = fontSize;
        for (const TextPiece& piece : line) {
            size = std::max(size, piece.style->size);
        }
        return size;
    };
    float totalHeight = 0.0f;
    for (const auto& line : lines) {
        totalHeight += lineSize(line) * kLineSpacing;
    }
    std::vector<UiGlyph> glyphs;
    std::vector<GlyphQuad> quads;
    // y grows upwards: two lines of size 20 around y = 100 are 48 high and start at 124.
    float top = box.Center().y + totalHeight * 0.5f;
    for (const auto& line : lines) {
        const float size = lineSize(line);
        float width = 0.0f;
        for (const TextPiece& piece : line) {
            width += faceOf(*piece.style).Measure(piece.text, piece.style->size);
        }
        float x = box.min.x;
        if (alignment == platform::TextAlignment::Center) {
            x = box.Center().x - width * 0.5f;
        } else if (alignment == platform::TextAlignment::Right) {
            x = box.max.x - width;
        }
        const float lineHeight = size * kLineSpacing;
        const UiFontFace& lineFont = faces.regular;
        // Spare line height is split evenly above and below. One face serves the whole line, so
        // mixed styles share a baseline.
        const float baseline =
            top - (lineHeight - lineFont.Ascent(size) - lineFont.Descent(size)) * 0.5f -
            lineFont.Ascent(size);
        glm::vec2 pen(x, baseline);
        for (const TextPiece& piece : line) {
            const int face = UiFaces::IndexFor(*piece.style);
            // Layout appends, so quads left from the previous piece would be placed twice.
            quads.clear();
            faces.For(face).Layout(piece.text, piece.style->size, pen, quads);
            for (const GlyphQuad& quad : quads) {
                glyphs.push_back({quad, face, piece.style->color, piece.style->size});
            }
        }
        top -= lineHeight;
    }
    return glyphs;
}

}  // namespace window
