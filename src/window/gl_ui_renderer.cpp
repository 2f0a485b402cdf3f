#include "window/gl_ui_renderer.h"

#include <algorithm>
#include <string_view>

#include <GLES3/gl3.h>

#include "core/game_object.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"
#include "widgets/ui_rect.h"
#include "window/gl_vertex_layout.h"
#include "window/text_lines.h"

namespace window {

namespace {

// The fragment shader's shape numbers: a SpriteShape's value, or this one for glyphs cut by the
// font's atlas.
constexpr int kGlyphs = 3;

// Corners of the sprites the game gives no look.
constexpr float kDefaultCornerRadius = 0.18f;
// Buttons the scene gives no image get this rounded face.
constexpr SpriteLook kButtonLook{SpriteShape::RoundedRect, 0.3f, {0.98f, 0.55f, 0.16f, 1.0f}};
// Faces of the widgets the scene gives no images: text fields, check boxes and sliders.
constexpr SpriteLook kFieldLook{SpriteShape::RoundedRect, 0.2f, {1.0f, 1.0f, 1.0f, 0.92f}};
constexpr SpriteLook kFocusedFieldLook{SpriteShape::RoundedRect, 0.2f, {1.0f, 0.95f, 0.75f, 1.0f}};
constexpr SpriteLook kCheckLook{SpriteShape::RoundedRect, 0.25f, {0.98f, 0.55f, 0.16f, 1.0f}};
constexpr SpriteLook kTrackLook{SpriteShape::RoundedRect, 0.5f, {1.0f, 1.0f, 1.0f, 0.35f}};
constexpr SpriteLook kKnobLook{SpriteShape::Circle, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr glm::vec4 kFieldTextColor{0.1f, 0.12f, 0.18f, 1.0f};
// Width of the light rim around a filled image's track. [Units: display pixels]
constexpr float kTrackRim = 6.0f;
constexpr glm::vec4 kTrackRimColor{1.0f, 1.0f, 1.0f, 0.9f};
// Inset of a field's text and a check box's mark from their edges. [Units: display pixels]
constexpr float kFieldInset = 10.0f;
// Gap around each control's face inside its rectangle. [Units: display pixels]
constexpr float kControlGap = 4.0f;

// Text gets a soft shadow so that white text reads on snow. [Units: display pixels]
constexpr glm::vec2 kShadowOffset{3.0f, -3.0f};
constexpr glm::vec4 kShadowColor{0.0f, 0.05f, 0.15f, 0.45f};

// Height of a line of text, per pixel of font size. [Units: factor]
constexpr float kLineSpacing = 1.2f;

constexpr const char* kVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec2 aPixel;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vPixel;\n"
    "out vec2 vUv;\n"
    "void main() {\n"
    "    vPixel = aPixel;\n"
    "    vUv = aUv;\n"
    "    gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

// Shapes are cut with signed distances so that their edges are smooth at any size.
constexpr const char* kFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform vec4 uColor;\n"
    "uniform int uShape;\n"
    "uniform vec2 uRectMin;\n"
    "uniform vec2 uRectMax;\n"
    "uniform float uRadius;\n"
    "uniform sampler2D uAtlas;\n"
    "in vec2 vPixel;\n"
    "in vec2 vUv;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec2 centre = (uRectMin + uRectMax) * 0.5;\n"
    "    vec2 half_ = (uRectMax - uRectMin) * 0.5;\n"
    "    float coverage = 1.0;\n"
    "    if (uShape == 3) {\n"
    "        coverage = texture(uAtlas, vUv).r;\n"
    "    } else if (uShape == 0) {\n"
    "        vec2 q = abs(vPixel - centre) - half_ + vec2(uRadius);\n"
    "        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;\n"
    "        coverage = clamp(0.5 - d, 0.0, 1.0);\n"
    "    } else {\n"
    "        float r = min(half_.x, half_.y);\n"
    "        float d = length(vPixel - centre) - r;\n"
    "        if (uShape == 2) { d = abs(d + r * 0.09) - r * 0.09; }\n"
    "        coverage = clamp(0.5 - d, 0.0, 1.0);\n"
    "    }\n"
    "    fragColor = vec4(uColor.rgb, uColor.a * coverage);\n"
    "}\n";

}  // namespace

FontFile UiFont(std::string_view fileName, [[maybe_unused]] std::string_view debianPackage) {
#if defined(__ANDROID__)
    return {std::string("fonts/") + std::string(fileName), ""};
#else
    return {std::string("/usr/share/fonts/truetype/dejavu/") + std::string(fileName),
            std::string(debianPackage)};
#endif
}

GlUiRenderer::GlUiRenderer(SpriteLooks looks, const UiFontFiles& fonts)
    : _looks(std::move(looks)),
      _program("ui", kVertex, kFragment),
      _regular(fonts.regular),
      _bold(fonts.bold),
      _italic(fonts.italic) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    SetFloatLayout({2, 2});  // position, texture coordinates
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
}

const GlFont& GlUiRenderer::FontFor(bool bold, bool italic) const {
    return bold ? _bold : italic ? _italic : _regular;
}

SpriteLook GlUiRenderer::LookOf(const std::string& sprite) const {
    if (sprite.empty()) {
        return {};
    }
    const auto found = _looks.find(sprite);
    return found != _looks.end() ? found->second
                                 : SpriteLook{SpriteShape::RoundedRect, kDefaultCornerRadius};
}

void GlUiRenderer::Draw(const platform::Scene& scene, glm::vec2 screenSize) {
    _counts = {};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uScreen", screenSize);
    _program.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const platform::GameObject* root : scene.Roots()) {
        if (root->ActiveInHierarchy()) {
            DrawObject(*root);
        }
    }
    glDisable(GL_BLEND);
}

void GlUiRenderer::DrawObject(const platform::GameObject& object) {
    const auto* button = object.GetComponent<platform::Button>();
    if (button != nullptr && button->Enabled() &&
        object.GetComponent<platform::Image>() == nullptr) {
        if (const platform::UiRect* rect = button->Rect()) {
            DrawShape(rect->ScreenRect(), rect->ScreenRect().max, kButtonLook, glm::vec4(1.0f));
        }
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const platform::Image*>(component.get())) {
            DrawImage(*image);
        } else if (const auto* label = dynamic_cast<const platform::TextLabel*>(component.get())) {
            DrawLabel(*label);
        } else if (const auto* widget = dynamic_cast<const platform::UiWidget*>(component.get());
                   widget != nullptr && widget->Rect() != nullptr) {
            DrawControl(*widget, widget->Rect()->ScreenRect());
        }
    }
    for (const platform::Transform* child : object.transform().Children()) {
        if (child->gameObject().ActiveSelf()) {
            DrawObject(child->gameObject());
        }
    }
}

void GlUiRenderer::DrawImage(const platform::Image& image) {
    const platform::UiRect* rect = image.Rect();
    if (rect == nullptr || image.Color().a <= 0.0f) {
        return;
    }
    const platform::PixelRect box = rect->ScreenRect();
    const SpriteLook look = LookOf(image.Sprite());
    glm::vec2 fillMax = box.max;
    if (image.Fill() == platform::ImageFill::Horizontal) {
        fillMax.x = box.min.x + box.Width() * image.FillAmount();
    } else if (image.Fill() == platform::ImageFill::Vertical) {
        fillMax.y = box.min.y + box.Height() * image.FillAmount();
    }
    if (look.track.a > 0.0f) {
        const platform::PixelRect rim{box.min - glm::vec2(kTrackRim),
                                      box.max + glm::vec2(kTrackRim)};
        DrawShape(rim, rim.max, {look.shape, look.cornerRadius, kTrackRimColor}, glm::vec4(1.0f));
        DrawShape(box, box.max, {look.shape, look.cornerRadius, look.track}, glm::vec4(1.0f));
    }
    if (fillMax.x <= box.min.x || fillMax.y <= box.min.y) {
        return;
    }
    DrawShape(box, fillMax, look, image.Color());
}

void GlUiRenderer::DrawControl(const platform::UiWidget& widget, const platform::PixelRect& cell) {
    // Neighbouring controls keep a gap between their faces.
    const platform::PixelRect box{cell.min + glm::vec2(kControlGap),
                                  cell.max - glm::vec2(kControlGap)};
    const glm::vec2 inset(kFieldInset);
    if (const auto* input = dynamic_cast<const platform::TextInput*>(&widget)) {
        DrawShape(box, box.max, input->IsFocused() ? kFocusedFieldLook : kFieldLook,
                  glm::vec4(1.0f));
        platform::TextStyle style;
        style.color = kFieldTextColor;
        style.size = std::min(style.size, box.Height() * 0.7f);
        const platform::PixelRect textBox{box.min + inset, box.max - inset};
        DrawText({{input->Text() + (input->IsFocused() ? "|" : ""), style}}, textBox,
                 platform::TextAlignment::Left, style.size);
    } else if (const auto* toggle = dynamic_cast<const platform::Toggle*>(&widget)) {
        const float side = std::min(box.Width(), box.Height());
        const glm::vec2 min(box.min.x, box.Center().y - side * 0.5f);
        const platform::PixelRect square{min, min + glm::vec2(side)};
        DrawShape(square, square.max, kFieldLook, glm::vec4(1.0f));
        if (toggle->IsOn()) {
            const platform::PixelRect mark{square.min + inset, square.max - inset};
            DrawShape(mark, mark.max, kCheckLook, glm::vec4(1.0f));
        }
    } else if (const auto* slider = dynamic_cast<const platform::Slider*>(&widget)) {
        const float thickness = box.Height() * 0.3f;
        const platform::PixelRect track{{box.min.x, box.Center().y - thickness * 0.5f},
                                        {box.max.x, box.Center().y + thickness * 0.5f}};
        DrawShape(track, track.max, kTrackLook, glm::vec4(1.0f));
        const float at = box.min.x + box.Width() * slider->NormalizedValue();
        DrawShape(track, {at, track.max.y}, kCheckLook, glm::vec4(1.0f));
        const float knob = box.Height() * 0.8f;
        const platform::PixelRect handle{{at - knob * 0.5f, box.Center().y - knob * 0.5f},
                                         {at + knob * 0.5f, box.Center().y + knob * 0.5f}};
        DrawShape(handle, handle.max, kKnobLook, glm::vec4(1.0f));
    }
}

void GlUiRenderer::DrawShape(const platform::PixelRect& box, glm::vec2 fillMax,
                             const SpriteLook& look, glm::vec4 tint) {
    _program.Set("uShape", static_cast<int>(look.shape));
    _program.Set("uColor", look.color * tint);
    _program.Set("uRectMin", box.min);
    _program.Set("uRectMax", box.max);
    _program.Set("uRadius", look.cornerRadius * std::min(box.Width(), box.Height()));
    const GlyphQuad quad{box.min, fillMax, {0, 0}, {1, 1}};
    DrawQuads({&quad, 1});
}

void GlUiRenderer::DrawLabel(const platform::TextLabel& label) {
    if (const platform::UiRect* rect = label.Rect()) {
        DrawText(label.Runs(), rect->ScreenRect(), label.Alignment(), label.FontSize());
    }
}

void GlUiRenderer::DrawText(const std::vector<platform::TextRun>& runs,
                            const platform::PixelRect& box, platform::TextAlignment alignment,
                            float fontSize) {
    const std::vector<TextLine> lines = BreakLines(
        runs, box.Width(), [this](std::string_view text, const platform::TextStyle& style) {
            return FontFor(style.bold, style.italic).Measure(text, style.size);
        });
    auto lineSize = [&](const TextLine& line) {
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
    _program.Set("uShape", kGlyphs);
    float top = box.Center().y + totalHeight * 0.5f;
    std::vector<GlyphQuad> quads;
    for (const auto& line : lines) {
        const float size = lineSize(line);
        float width = 0.0f;
        for (const TextPiece& piece : line) {
            width += FontFor(piece.style->bold, piece.style->italic)
                         .Measure(piece.text, piece.style->size);
        }
        float x = box.min.x;
        if (alignment == platform::TextAlignment::Center) {
            x = box.Center().x - width * 0.5f;
        } else if (alignment == platform::TextAlignment::Right) {
            x = box.max.x - width;
        }
        const float lineHeight = size * kLineSpacing;
        const GlFont& lineFont = FontFor(false, false);
        const float baseline =
            top - (lineHeight - lineFont.Ascent(size) - lineFont.Descent(size)) * 0.5f -
            lineFont.Ascent(size);
        glm::vec2 pen(x, baseline);
        for (const TextPiece& piece : line) {
            const GlFont& font = FontFor(piece.style->bold, piece.style->italic);
            quads.clear();
            font.Layout(piece.text, piece.style->size, pen, quads);
            glBindTexture(GL_TEXTURE_2D, font.Texture());
            for (GlyphQuad& quad : quads) {
                quad.min += kShadowOffset;
                quad.max += kShadowOffset;
            }
            _program.Set("uColor", kShadowColor * glm::vec4(1, 1, 1, piece.style->color.a));
            DrawQuads(quads);
            for (GlyphQuad& quad : quads) {
                quad.min -= kShadowOffset;
                quad.max -= kShadowOffset;
            }
            _program.Set("uColor", piece.style->color);
            DrawQuads(quads);
        }
        top -= lineHeight;
    }
}

void GlUiRenderer::DrawQuads(std::span<const GlyphQuad> quads) {
    _vertices.clear();
    for (const GlyphQuad& q : quads) {
        _vertices.insert(
            _vertices.end(),
            {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y, q.max.x, q.min.y, q.uvMax.x, q.uvMin.y,
             q.max.x, q.max.y, q.uvMax.x, q.uvMax.y, q.min.x, q.min.y, q.uvMin.x, q.uvMin.y,
             q.max.x, q.max.y, q.uvMax.x, q.uvMax.y, q.min.x, q.max.y, q.uvMin.x, q.uvMax.y});
    }
    if (_vertices.empty()) {
        return;
    }
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)),
                 _vertices.data(), GL_STREAM_DRAW);
    const auto count = static_cast<GLsizei>(_vertices.size() / 4);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
    _counts.Add(count / 3);
}

}  // namespace window
