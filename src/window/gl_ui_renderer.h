// Draws the user interface over the scene: every image (plain, sprite shape, fill amount) and
// text label (rich-text runs in the real font) of active objects, in hierarchy order, in display
// pixels. How each sprite looks is data the game gives (SpriteLooks); sprites it does not name are
// rounded white rectangles.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/scene.h"
#include "widgets/text_label.h"
#include "window/draw_counts.h"
#include "window/gl_font.h"
#include "window/gl_program.h"

namespace platform {
class GameObject;
class Image;
class UiWidget;
}  // namespace platform

namespace platform {
struct PixelRect;
}

namespace window {

// Shapes a sprite is cut to.
enum class SpriteShape { RoundedRect = 0, Circle = 1, Ring = 2 };

// How a sprite is drawn.
struct SpriteLook {
    SpriteShape shape = SpriteShape::RoundedRect;
    // Of rounded rectangles, as a fraction of the shorter side. [Limit: 0 to 0.5]
    float cornerRadius = 0.0f;
    // The sprite's own colour, multiplied by the image's tint.
    glm::vec4 color{1.0f};
    // A filled image's track: drawn over the whole box behind the fill, inside a light rim.
    // Transparent for none.
    glm::vec4 track{0.0f};
};

// Looks by sprite name.
using SpriteLooks = std::map<std::string, SpriteLook, std::less<>>;

// A face of the UI's font: on Android from the package's assets ("fonts/"), elsewhere from
// Debian's font folder, installed by `debianPackage`.
FontFile UiFont(std::string_view fileName, std::string_view debianPackage);

// Fonts the UI uses: regular, bold and oblique faces.
struct UiFontFiles {
    FontFile regular = UiFont("DejaVuSans.ttf", "fonts-dejavu-core");
    FontFile bold = UiFont("DejaVuSans-Bold.ttf", "fonts-dejavu-core");
    FontFile italic = UiFont("DejaVuSans-Oblique.ttf", "fonts-dejavu-extra");
};

class GlUiRenderer {
  public:
    // Throws FontError for a missing font and ShaderError for a driver that rejects the shader.
    explicit GlUiRenderer(SpriteLooks looks = {}, const UiFontFiles& fonts = {});
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Draws the widgets of `scene` on a screen of `screenSize` pixels.
    void Draw(const platform::Scene& scene, glm::vec2 screenSize);

    // What the last Draw sent to the GPU.
    const DrawCounts& Counts() const { return _counts; }

  private:
    void DrawObject(const platform::GameObject& object);
    void DrawImage(const platform::Image& image);
    void DrawLabel(const platform::TextLabel& label);
    // Styled runs broken into lines in `box`, centred vertically.
    void DrawText(const std::vector<platform::TextRun>& runs, const platform::PixelRect& box,
                  platform::TextAlignment alignment, float fontSize);
    // Text fields, check boxes and sliders, which the scene gives no images: a face of their own.
    void DrawControl(const platform::UiWidget& widget, const platform::PixelRect& cell);
    // The sprite's shape over `box`, cut at `fillMax` (the fill amount), tinted.
    void DrawShape(const platform::PixelRect& box, glm::vec2 fillMax, const SpriteLook& look,
                   glm::vec4 tint);
    // Quads with their texture corners in one draw; shape and rectangle as set in uniforms.
    void DrawQuads(std::span<const GlyphQuad> quads);
    const GlFont& FontFor(bool bold, bool italic) const;
    SpriteLook LookOf(const std::string& sprite) const;

    SpriteLooks _looks;
    DrawCounts _counts;
    GlProgram _program;
    GlFont _regular;
    GlFont _bold;
    GlFont _italic;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    std::vector<float> _vertices;
};

}  // namespace window
