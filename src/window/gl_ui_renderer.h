// Draws the user interface over the scene: every image (plain, sprite shape, fill amount) and
// text label (rich-text runs in the real font) of active objects, in hierarchy order, in display
// pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/scene.h"
#include "widgets/text_label.h"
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

struct SpriteLook;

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
    explicit GlUiRenderer(const UiFontFiles& fonts = {});
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Draws the widgets of `scene` on a screen of `screenSize` pixels.
    void Draw(const platform::Scene& scene, glm::vec2 screenSize);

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

    GlProgram _program;
    GlFont _regular;
    GlFont _bold;
    GlFont _italic;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    std::vector<float> _vertices;
};

}  // namespace window
