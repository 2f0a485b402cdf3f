// Draws the user interface over the scene: every image (plain, sprite shape, fill amount) and
// text label (rich-text runs in the real font) of active objects, in hierarchy order, in display
// pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene.h"
#include "platform/text_label.h"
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

// Where the UI's fonts are: the package's assets on Android, Debian's font folder elsewhere.
#if defined(__ANDROID__)
inline constexpr const char* kUiFontFolder = "fonts/";
#else
inline constexpr const char* kUiFontFolder = "/usr/share/fonts/truetype/dejavu/";
#endif

// Fonts the UI uses: regular, bold and oblique faces.
struct UiFontFiles {
    std::filesystem::path regular = std::string(kUiFontFolder) + "DejaVuSans.ttf";
    std::filesystem::path bold = std::string(kUiFontFolder) + "DejaVuSans-Bold.ttf";
    std::filesystem::path italic = std::string(kUiFontFolder) + "DejaVuSans-Oblique.ttf";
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
