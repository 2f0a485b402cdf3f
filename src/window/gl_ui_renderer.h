// Draws the user interface over the scene: every image (a sprite of the atlas, nine-sliced where
// it has borders, or a shape; cut by its fill amount), control face and text label (rich-text
// runs in the real font, light text outlined) of active objects, in hierarchy order, in display
// pixels, as one batch: one program, one vertex stream, the font faces and the sprite atlas on
// texture units of their own, so the whole interface is one draw call. A sprite the atlas does
// not hold is drawn as the game's look of that name (SpriteLooks), else a rounded white
// rectangle.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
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
#include "window/ui_atlas.h"
#include "window/ui_batch.h"

namespace platform {
class GameObject;
class Image;
class UiWidget;
}  // namespace platform

namespace platform {
struct PixelRect;
}

namespace window {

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
    // Throws FontError or UiAtlasError for missing content and ShaderError for a driver that
    // rejects the shader.
    explicit GlUiRenderer(SpriteLooks looks = {}, const UiFontFiles& fonts = {},
                          UiAtlas atlas = UiAtlas::Load());
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Draws the widgets of `scene` on a screen of `screenSize` pixels.
    void Draw(const platform::Scene& scene, glm::vec2 screenSize);

    // What the last Draw sent to the GPU.
    const DrawCounts& Counts() const { return _counts; }

  private:
    void AddObject(const platform::GameObject& object);
    void AddImage(const platform::Image& image);
    void AddLabel(const platform::TextLabel& label);
    // Text fields, check boxes and sliders, which the scene gives no images: faces of their own.
    void AddControl(const platform::UiWidget& widget, const platform::PixelRect& cell);
    // The sprite called `name` over `box` up to `fillMax`, tinted: from the atlas, else as its
    // look.
    void AddSprite(std::string_view name, const platform::PixelRect& box, glm::vec2 fillMax,
                   glm::vec4 tint);
    void AddText(const std::vector<platform::TextRun>& runs, const platform::PixelRect& box,
                 platform::TextAlignment alignment, float fontSize);
    SpriteLook LookOf(std::string_view sprite) const;

    SpriteLooks _looks;
    UiAtlas _atlas;
    DrawCounts _counts;
    GlProgram _program;
    GlFont _regular;
    GlFont _bold;
    GlFont _italic;
    UiFaces _faces;
    unsigned _spriteTexture = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    UiBatch _batch;
};

}  // namespace window
