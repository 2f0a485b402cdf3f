// The interface's vertices for one frame, in drawing order: every shape, sprite and glyph as
// textured, coloured quads of one vertex format, so that one program draws them all in a single
// call. Each vertex says how its fragment is coloured (UiFill) and carries what that needs.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "widgets/ui_rect.h"
#include "window/ui_atlas.h"
#include "window/ui_text_layout.h"

namespace window {

// How a fragment is coloured; the fragment shader's numbers.
enum class UiFill {
    RoundedRect = 0,  // shapes cut by signed distances from the vertex's rectangle
    Circle = 1,
    Ring = 2,
    Glyph = 3,         // + face: coverage of the face's bitmap
    GlyphOutline = 6,  // + face: the glyph's coverage grown by the outline's width
    Sprite = 9,        // the sprite atlas's colour
};

// Shapes a sprite without art is cut to.
enum class SpriteShape { RoundedRect = 0, Circle = 1, Ring = 2 };

// How a sprite without art is drawn.
struct SpriteLook {
    SpriteShape shape = SpriteShape::RoundedRect;
    // Of rounded rectangles, as a fraction of the shorter side. [Limit: 0 to 0.5]
    float cornerRadius = 0.0f;
    // The sprite's own colour, multiplied by the image's tint.
    glm::vec4 color{1.0f};
};

struct UiVertex {
    glm::vec2 position;  // [Units: display pixels]
    glm::vec2 uv;
    glm::vec4 color;
    // Shapes: the rectangle (min x, min y, max x, max y). Outlines: x is the width in uv units.
    glm::vec4 rect;
    // x: the UiFill (plus the face); y: a shape's corner radius. [Units: display pixels]
    glm::vec2 fill;
};
inline constexpr int kUiVertexFloats = 2 + 2 + 4 + 4 + 2;

// Text lighter than this (by luminance) gets a dark outline. [Units: 0..1]
inline constexpr float kLightText = 0.55f;

class UiBatch {
  public:
    void Clear() { _vertices.clear(); }
    const std::vector<UiVertex>& Vertices() const { return _vertices; }

    // `look` over `box`, cut at `fillMax` (a filled image's amount), tinted.
    void AddShape(const platform::PixelRect& box, glm::vec2 fillMax, const SpriteLook& look,
                  glm::vec4 tint);
    // `sprite` over `box`, tinted. A nine-slice sprite keeps its borders (scaled down where
    // `box` is smaller than both together) and is laid over `box` up to `fillMax`; any other is
    // cut there.
    void AddSprite(const UiSprite& sprite, const platform::PixelRect& box, glm::vec2 fillMax,
                   glm::vec4 tint);
    // Glyphs laid out by LayOutText; light ones get their outline first, under all of them.
    void AddText(std::span<const UiGlyph> glyphs);

  private:
    // A quad from `min` to `max` with texture corners `uvMin`, `uvMax`.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 glm::vec4 rect, glm::vec2 fill);
    // The part of a quad up to `limit`, its texture corners cut alike.
    void AddCutQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 limit,
                    glm::vec4 color);

    std::vector<UiVertex> _vertices;
};

}  // namespace window
