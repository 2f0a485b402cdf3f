// Where the glyphs of a label go: its styled runs broken into lines inside its rectangle (see
// text_lines.h), the block of lines centred vertically, each line aligned as the label asks. The
// renderer draws exactly these quads; the text-fit checks measure them.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "widgets/rich_text.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"
#include "window/ui_font_face.h"

namespace window {

// The regular, bold and oblique faces, in the order of UiGlyph::face.
struct UiFaces {
    const UiFontFace& regular;
    const UiFontFace& bold;
    const UiFontFace& italic;

    // 0 regular, 1 bold, 2 oblique.
    static int IndexFor(const platform::TextStyle& style) {
        return style.bold ? 1 : style.italic ? 2 : 0;
    }
    const UiFontFace& For(int index) const {
        return index == 1 ? bold : index == 2 ? italic : regular;
    }
};

// One glyph placed on the screen. [Units: display pixels]
struct UiGlyph {
    GlyphQuad quad;
    int face = 0;
    glm::vec4 color{1.0f};
    float size = 0.0f;  // the font size it is drawn at
};

// Height of a line of text, per pixel of font size. [Units: factor]
inline constexpr float kLineSpacing = 1.2f;

// The glyphs of `runs` laid out in `box`; `fontSize` is the label's own size, the least height of
// a line.
std::vector<UiGlyph> LayOutText(const std::vector<platform::TextRun>& runs,
                                const platform::PixelRect& box, platform::TextAlignment alignment,
                                float fontSize, const UiFaces& faces);

}  // namespace window
