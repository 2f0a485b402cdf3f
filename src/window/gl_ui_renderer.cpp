/*
 * Paints the scene's UI as one list of triangles in a single draw call. Each frame, Draw walks the
 * active objects from the roots, and every visible component adds its quads to _batch as atlas
 * sprites, plain shapes or laid-out text. The batch is then uploaded whole, and the fragment
 * shader decides per vertex fill how to colour it. There is no depth test, so the order in which
 * things are added is the order in which they are painted. Construction, drawing and destruction
 * all need the GL context current.
 */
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

namespace window {

namespace {

// Corners of the sprites the game gives no look.
constexpr float kDefaultCornerRadius = 0.18f;
constexpr glm::vec4 kFieldTextColor{0.1f, 0.12f, 0.18f, 1.0f};
// A field's text, as large as body text where the field is tall enough. [Units: display pixels]
constexpr float kFieldTextSize = 44.0f;
// Inset of a field's text and a check box's mark from their edges. [Units: display pixels]
constexpr float kFieldInset = 10.0f;
// Gap around each control's face inside its rectangle. [Units: display pixels]
constexpr float kControlGap = 4.0f;

// Texture units: the regular, bold and oblique faces, then the sprite atlas.
constexpr int kSpriteUnit = 3;

// Maps display pixels to clip space without flipping y, so pixel (0, 0) is the bottom left corner
// and y grows upwards. On a screen 1920 wide, x = 480 becomes 480 / 1920 * 2 - 1 = -0.5. The pixel
// position is also passed on unchanged, because the shapes measure their edge distances in pixels.
constexpr const char* kVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec2 aPixel;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec4 aRect;\n"
    "layout(location = 4) in vec2 aFill;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vPixel;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec4 vRect;\n"
    "out vec2 vFill;\n"
    "void main() {\n"
    "    vPixel = aPixel;\n"
    "    vUv = aUv;\n"
    "    vColor = aColor;\n"
    "    vRect = aRect;\n"
    "    vFill = aFill;\n"
    "    gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

// Each fragment is coloured as its vertex's fill says (UiFill): a shape cut by signed distances
// so that its edges are smooth at any size, a glyph's coverage, a glyph grown into its outline,
// or the sprite atlas. Texture gradients are taken before branching, where they are defined.
constexpr const char* kFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform sampler2D uFace0;\n"
    "uniform sampler2D uFace1;\n"
    "uniform sampler2D uFace2;\n"
    "uniform sampler2D uSprites;\n"
    "in vec2 vPixel;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vRect;\n"
    "in vec2 vFill;\n"
    "out vec4 fragColor;\n"
    "float Glyph(int face, vec2 uv, vec2 dx, vec2 dy) {\n"
    "    if (face == 1) { return textureGrad(uFace1, uv, dx, dy).r; }\n"
    "    if (face == 2) { return textureGrad(uFace2, uv, dx, dy).r; }\n"
    "    return textureGrad(uFace0, uv, dx, dy).r;\n"
    "}\n"
    "void main() {\n"
    "    vec2 dx = dFdx(vUv);\n"
    "    vec2 dy = dFdy(vUv);\n"
    // Glyphs sample a mipmap level sharper than the screen size asks for, and their coverage is
    // steepened around its middle: edges stay crisp and thin strokes whole at small sizes.
    "    vec2 gx = dx * 0.5;\n"
    "    vec2 gy = dy * 0.5;\n"
    "    int fill = int(vFill.x + 0.5);\n"
    "    vec4 color = vColor;\n"
    "    float coverage = 1.0;\n"
    "    if (fill == 9) {\n"
    "        color *= textureGrad(uSprites, vUv, dx, dy);\n"
    "    } else if (fill >= 6) {\n"
    "        float r = vRect.x;\n"
    "        float c = Glyph(fill - 6, vUv, gx, gy);\n"
    "        for (int i = 0; i < 8; ++i) {\n"
    "            float a = float(i) * 0.7853982;\n"
    "            vec2 d = vec2(cos(a), sin(a));\n"
    "            c = max(c, Glyph(fill - 6, vUv + d * r, gx, gy));\n"
    "            c = max(c, Glyph(fill - 6, vUv + d * r * 0.5, gx, gy));\n"
    "        }\n"
    "        coverage = smoothstep(0.0, 0.6, c);\n"
    "    } else if (fill >= 3) {\n"
    "        coverage = clamp((Glyph(fill - 3, vUv, gx, gy) - 0.5) * 2.0 + 0.5, 0.0, 1.0);\n"
    "    } else {\n"
    "        vec2 centre = (vRect.xy + vRect.zw) * 0.5;\n"
    "        vec2 half_ = (vRect.zw - vRect.xy) * 0.5;\n"
    "        float d;\n"
    "        if (fill == 0) {\n"
    "            float radius = vFill.y;\n"
    "            vec2 q = abs(vPixel - centre) - half_ + vec2(radius);\n"
    "            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;\n"
    "        } else {\n"
    "            float r = min(half_.x, half_.y);\n"
    "            d = length(vPixel - centre) - r;\n"
    "            if (fill == 2) { d = abs(d + r * 0.09) - r * 0.09; }\n"
    "        }\n"
    "        coverage = clamp(0.5 - d, 0.0, 1.0);\n"
    "    }\n"
    "    fragColor = vec4(color.rgb, color.a * coverage);\n"
    "}\n";

// The atlas is square, so Size serves as both width and height. Clamping keeps a sprite at the
// atlas border from blending with the opposite border when it is filtered.
unsigned UploadAtlas(const UiAtlas& atlas) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.Size(), atlas.Size(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

// Gives the path of a font file and the package that provides it. On Android the path is relative,
// under fonts/, and the package is left empty, hence the unused mark on that parameter; elsewhere
// it is the absolute path in the system's DejaVu directory.
FontFile UiFont(std::string_view fileName, [[maybe_unused]] std::string_view debianPackage) {
#if defined(__ANDROID__)
    return {std::string("fonts/") + std::string(fileName), ""};
#else
    return {std::string("/usr/share/fonts/truetype/dejavu/") + std::string(fileName),
            std::string(debianPackage)};
#endif
}

// Members are built in the order the class declares them, not the order written here. _atlas must
// therefore be declared before _spriteTexture, which uploads from the member because the parameter
// has been moved from, and the three fonts before _faces, which takes a face from each.
GlUiRenderer::GlUiRenderer(SpriteLooks looks, const UiFontFiles& fonts, UiAtlas atlas)
    : _looks(std::move(looks)),
      _atlas(std::move(atlas)),
      _program("ui", kVertex, kFragment),
      _regular(fonts.regular),
      _bold(fonts.bold),
      _italic(fonts.italic),
      _faces{_regular.Face(), _bold.Face(), _italic.Face()},
      _spriteTexture(UploadAtlas(_atlas)) {
    _program.Use();
    // The shader finds a face by subtracting from the fill number: 3 to 5 are glyphs of faces 0 to
    // 2, 6 to 8 their outlines, and 9 is the atlas. Fill 4, for example, samples uFace1. These
    // units, the order of _faces and the texture list in Draw must stay in step.
    _program.Set("uFace0", 0);
    _program.Set("uFace1", 1);
    _program.Set("uFace2", 2);
    _program.Set("uSprites", kSpriteUnit);
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The five groups match shader locations 0 to 4 and add up to 14 floats a vertex. The array
    // and the buffer are bound first because GL records attribute pointers in the bound array,
    // against the bound buffer.
    SetFloatLayout({2, 2, 4, 4, 2});  // position, texture coordinates, colour, rectangle, fill
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteTextures(1, &_spriteTexture);
}

// An empty name gets the default look, while a name missing from the table gets a rounded
// rectangle, so an unknown sprite still shows.
SpriteLook GlUiRenderer::LookOf(std::string_view sprite) const {
    if (sprite.empty()) {
        return {};
    }
    const auto found = _looks.find(sprite);
    return found != _looks.end() ? found->second
                                 : SpriteLook{SpriteShape::RoundedRect, kDefaultCornerRadius};
}

// Rebuilds the batch from nothing each frame. The counts are reset before the early return, so a
// scene without UI reports zeros rather than the last frame's figures.
void GlUiRenderer::Draw(const platform::Scene& scene, glm::vec2 screenSize) {
    _counts = {};
    _batch.Clear();
    for (const platform::GameObject* root : scene.Roots()) {
        if (root->ActiveInHierarchy()) {
            AddObject(*root);
        }
    }
    const std::vector<UiVertex>& vertices = _batch.Vertices();
    if (vertices.empty()) {
        return;
    }
    // The depth and stencil tests stay off when this returns, so a later pass that needs them has
    // to enable them itself; only blending is put back to off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Colours are not premultiplied: the shader puts coverage into alpha alone, and this blend
    // applies it once.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uScreen", screenSize);
    const unsigned textures[] = {_regular.Texture(), _bold.Texture(), _italic.Texture(),
                                 _spriteTexture};
    for (int unit = 0; unit <= kSpriteUnit; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures[unit]);
    }
    // Unit 0 is made active again so that code binding a texture without choosing a unit, as the
    // uploads here do, does not land on the atlas's unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The buffer is read as plain floats, so padding or an extra field in UiVertex would shift
    // every attribute after the first vertex.
    static_assert(sizeof(UiVertex) == kUiVertexFloats * sizeof(float));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    const auto count = static_cast<GLsizei>(vertices.size());
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Three vertices make a triangle, so 600 vertices count as 200.
    _counts.Add(count / 3);
}

// Adds an object's own components before its children, depth first, so children paint over their
// parent and later siblings over earlier ones. The root was checked for the whole hierarchy and
// each child is checked on the way down, which is why ActiveSelf is enough below.
void GlUiRenderer::AddObject(const platform::GameObject& object) {
    const auto* button = object.GetComponent<platform::Button>();
    // A button with no Image gets a stock face, added before the component loop so that a label on
    // the same object lands on top of it. With an Image, that image is the face.
    if (button != nullptr && button->Enabled() &&
        object.GetComponent<platform::Image>() == nullptr) {
        if (const platform::UiRect* rect = button->Rect()) {
            AddSprite("button", rect->ScreenRect(), rect->ScreenRect().max, glm::vec4(1.0f));
        }
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        // Images and labels are tested before the general widget case, so they keep their own
        // drawing even where they are widgets too.
        if (const auto* image = dynamic_cast<const platform::Image*>(component)) {
            AddImage(*image);
        } else if (const auto* label = dynamic_cast<const platform::TextLabel*>(component)) {
            AddLabel(*label);
        } else if (const auto* widget = dynamic_cast<const platform::UiWidget*>(component);
                   widget != nullptr && widget->Rect() != nullptr) {
            AddControl(*widget, widget->Rect()->ScreenRect());
        }
    }
    for (const platform::Transform* child : object.transform().Children()) {
        if (child->gameObject().ActiveSelf()) {
            AddObject(child->gameObject());
        }
    }
}

// Prefers the atlas sprite and falls back to a plain shape. fillMax is the upper corner at which
// drawing stops, while box stays the full rectangle; passing box.max draws it whole.
void GlUiRenderer::AddSprite(std::string_view name, const platform::PixelRect& box,
                             glm::vec2 fillMax, glm::vec4 tint) {
    if (const UiSprite* sprite = _atlas.Find(name)) {
        if (!sprite->track.empty()) {
            // The track goes underneath at full size and untinted, so it shows where the sprite
            // above is not filled, and the tint colours only the filled part.
            _batch.AddSprite(*_atlas.Find(sprite->track), box, box.max, glm::vec4(1.0f));
        }
        _batch.AddSprite(*sprite, box, fillMax, tint);
    } else {
        _batch.AddShape(box, fillMax, LookOf(name), tint);
    }
}

void GlUiRenderer::AddImage(const platform::Image& image) {
    const platform::UiRect* rect = image.Rect();
    if (rect == nullptr || image.Color().a <= 0.0f) {
        return;
    }
    const platform::PixelRect box = rect->ScreenRect();
    glm::vec2 fillMax = box.max;
    // Filling grows from the minimum edge: left to right, or bottom to top since y points up. A
    // box from x = 100 to 300 with a fill amount of 0.25 stops at 100 + 200 * 0.25 = 150.
    if (image.Fill() == platform::ImageFill::Horizontal) {
        fillMax.x = box.min.x + box.Width() * image.FillAmount();
    } else if (image.Fill() == platform::ImageFill::Vertical) {
        fillMax.y = box.min.y + box.Height() * image.FillAmount();
    }
    AddSprite(image.Sprite(), box, fillMax, image.Color());
}

// Draws the face of a text input, toggle or slider; other widgets add nothing here. The gap comes
// off all four sides, so a cell of 200 by 60 leaves a box of 192 by 52.
void GlUiRenderer::AddControl(const platform::UiWidget& widget, const platform::PixelRect& cell) {
    // Neighbouring controls keep a gap between their faces.
    const platform::PixelRect box{cell.min + glm::vec2(kControlGap),
                                  cell.max - glm::vec2(kControlGap)};
    const glm::vec2 inset(kFieldInset);
    const glm::vec4 white(1.0f);
    if (const auto* input = dynamic_cast<const platform::TextInput*>(&widget)) {
        AddSprite(input->IsFocused() ? "field_focused" : "field", box, box.max, white);
        platform::TextStyle style;
        style.color = kFieldTextColor;
        // Text shrinks with low fields: a box 52 high gives 36.4, while one 70 high would give 49
        // and is held at 44.
        style.size = std::min(kFieldTextSize, box.Height() * 0.7f);
        const platform::PixelRect textBox{box.min + inset, box.max - inset};
        // The bar standing for the cursor is appended to a copy of the text while the field has
        // focus, so it always sits at the end and never enters the stored value.
        AddText({{input->Text() + (input->IsFocused() ? "|" : ""), style}}, textBox,
                platform::TextAlignment::Left, style.size);
    } else if (const auto* toggle = dynamic_cast<const platform::Toggle*>(&widget)) {
        // The check box is the largest square that fits, set against the left edge and centred
        // vertically. In a box of 192 by 52 it is 52 wide, and its mark, inset by 10 on each side,
        // is 32.
        const float side = std::min(box.Width(), box.Height());
        const glm::vec2 min(box.min.x, box.Center().y - side * 0.5f);
        const platform::PixelRect square{min, min + glm::vec2(side)};
        AddSprite("toggle_box", square, square.max, white);
        if (toggle->IsOn()) {
            const platform::PixelRect mark{square.min + inset, square.max - inset};
            AddSprite("toggle_check", mark, mark.max, white);
        }
    } else if (const auto* slider = dynamic_cast<const platform::Slider*>(&widget)) {
        const float thickness = box.Height() * 0.3f;
        const platform::PixelRect track{{box.min.x, box.Center().y - thickness * 0.5f},
                                        {box.max.x, box.Center().y + thickness * 0.5f}};
        AddSprite("slider_track", track, track.max, white);
        // The fill ends and the handle is centred at this same x, so the two always meet. With a
        // box starting at 4 and 192 wide, a value of 0.5 gives 100. The fill is passed the whole
        // track as its box and only its end moves.
        const float at = box.min.x + box.Width() * slider->NormalizedValue();
        AddSprite("slider_fill", track, {at, track.max.y}, white);
        // The handle is a square of 0.8 of the box height, wider than the track's 0.3, so it
        // stands out above and below. At value 0 its centre lies on the box's left edge and half
        // of it extends beyond.
        const float knob = box.Height() * 0.8f;
        const platform::PixelRect handle{{at - knob * 0.5f, box.Center().y - knob * 0.5f},
                                         {at + knob * 0.5f, box.Center().y + knob * 0.5f}};
        AddSprite("slider_knob", handle, handle.max, white);
    }
}

void GlUiRenderer::AddLabel(const platform::TextLabel& label) {
    // A label without a rectangle has no place on screen and is skipped.
    if (const platform::UiRect* rect = label.Rect()) {
        AddText(label.Runs(), rect->ScreenRect(), label.Alignment(), label.FontSize());
    }
}

// Labels and input fields both end here. The runs are laid out inside the box with the same three
// faces whose textures Draw binds, then join the batch, so text keeps its place in the painting
// order.
void GlUiRenderer::AddText(const std::vector<platform::TextRun>& runs,
                           const platform::PixelRect& box, platform::TextAlignment alignment,
                           float fontSize) {
    _batch.AddText(LayOutText(runs, box, alignment, fontSize, _faces));
}

}  // namespace window
