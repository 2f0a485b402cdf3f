#include "window/ui_batch.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace window {

namespace {

// The outline's colour: a deep blue that reads on ice, snow and water alike.
constexpr glm::vec4 kOutlineColor{0.02f, 0.07f, 0.16f, 0.9f};

float Luminance(glm::vec4 color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

float AsFloat(UiFill fill, int plus = 0) {
    return static_cast<float>(static_cast<int>(fill) + plus);
}

}  // namespace

void UiBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color, glm::vec4 rect, glm::vec2 fill) {
    const UiVertex a{min, uvMin, color, rect, fill};
    const UiVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, rect, fill};
    const UiVertex c{max, uvMax, color, rect, fill};
    const UiVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, rect, fill};
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void UiBatch::AddCutQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         glm::vec2 limit, glm::vec4 color) {
    const glm::vec2 cutMax = glm::min(max, limit);
    if (cutMax.x <= min.x || cutMax.y <= min.y) {
        return;
    }
    const glm::vec2 share = (cutMax - min) / (max - min);
    AddQuad(min, cutMax, uvMin, uvMin + (uvMax - uvMin) * share, color, glm::vec4(0.0f),
            {AsFloat(UiFill::Sprite), 0.0f});
}

void UiBatch::AddShape(const platform::PixelRect& box, glm::vec2 fillMax, const SpriteLook& look,
                       glm::vec4 tint) {
    if (fillMax.x <= box.min.x || fillMax.y <= box.min.y) {
        return;
    }
    const float radius = look.cornerRadius * std::min(box.Width(), box.Height());
    AddQuad(box.min, fillMax, {0.0f, 0.0f}, {1.0f, 1.0f}, look.color * tint,
            {box.min.x, box.min.y, box.max.x, box.max.y},
            {static_cast<float>(static_cast<int>(look.shape)), radius});
}

void UiBatch::AddSprite(const UiSprite& sprite, const platform::PixelRect& box, glm::vec2 fillMax,
                        glm::vec4 tint) {
    if (!sprite.NineSlice()) {
        AddCutQuad(box.min, box.max, sprite.uvMin, sprite.uvMax, fillMax, tint);
        return;
    }
    const platform::PixelRect laid{box.min, glm::min(box.max, fillMax)};
    if (laid.Width() <= 0.0f || laid.Height() <= 0.0f) {
        return;
    }
    // Borders in display pixels, shrunk together where the box is too small for them.
    glm::vec4 borders = sprite.borders;
    const glm::vec2 needed(borders.x + borders.z, borders.y + borders.w);
    const glm::vec2 squeeze = glm::min(glm::vec2(1.0f), laid.Size() / glm::max(needed, 1e-6f));
    borders *= glm::vec4(squeeze, squeeze);
    // The three columns and rows, on the screen and in the atlas (whose borders are the
    // sprite's own, unsqueezed).
    const float xs[4] = {laid.min.x, laid.min.x + borders.x, laid.max.x - borders.z, laid.max.x};
    const float ys[4] = {laid.min.y, laid.min.y + borders.y, laid.max.y - borders.w, laid.max.y};
    const glm::vec2 uvPerPixel = (sprite.uvMax - sprite.uvMin) / sprite.size;
    const glm::vec4 uvBorders = sprite.borders * glm::vec4(uvPerPixel, uvPerPixel);
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvBorders.x, sprite.uvMax.x - uvBorders.z,
                         sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + uvBorders.y, sprite.uvMax.y - uvBorders.w,
                         sprite.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const glm::vec2 min(xs[column], ys[row]);
            const glm::vec2 max(xs[column + 1], ys[row + 1]);
            if (max.x > min.x && max.y > min.y) {
                AddQuad(min, max, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, tint,
                        glm::vec4(0.0f), {AsFloat(UiFill::Sprite), 0.0f});
            }
        }
    }
}

void UiBatch::AddText(std::span<const UiGlyph> glyphs) {
    constexpr float kOutlineUv = UiFontFace::kOutlineTexels / UiFontFace::kBitmapSize;
    for (const UiGlyph& glyph : glyphs) {
        if (Luminance(glyph.color) < kLightText || glyph.quad.max.x <= glyph.quad.min.x) {
            continue;
        }
        const float grow = UiFontFace::kOutlineTexels * glyph.size / UiFontFace::kBakedSize;
        const glm::vec2 uvGrow(kOutlineUv * glm::sign(glyph.quad.uvMax - glyph.quad.uvMin));
        AddQuad(glyph.quad.min - glm::vec2(grow), glyph.quad.max + glm::vec2(grow),
                glyph.quad.uvMin - uvGrow, glyph.quad.uvMax + uvGrow,
                kOutlineColor * glm::vec4(1.0f, 1.0f, 1.0f, glyph.color.a),
                {kOutlineUv, 0.0f, 0.0f, 0.0f}, {AsFloat(UiFill::GlyphOutline, glyph.face), 0.0f});
    }
    for (const UiGlyph& glyph : glyphs) {
        if (glyph.quad.max.x > glyph.quad.min.x) {
            AddQuad(glyph.quad.min, glyph.quad.max, glyph.quad.uvMin, glyph.quad.uvMax, glyph.color,
                    glm::vec4(0.0f), {AsFloat(UiFill::Glyph, glyph.face), 0.0f});
        }
    }
}

}  // namespace window
