// Placing UI widgets of the game scene: rectangles anchored to a point of their parent (or
// stretched over it), panels, icons and labelled objects, so that the scene's layout reads as a
// list. Sizes are display units of the 1080 x 1920 layout.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/game_object.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

namespace scene_ui {

// ---- Anchors ---- [Units: fractions of the parent, (0, 0) bottom-left]
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

// ---- Text ---- [Units: display units]
inline constexpr float kBodyTextSize = 48.0f;
inline constexpr float kSmallTextSize = 44.0f;
inline constexpr float kTitleTextSize = 72.0f;
// Dark text for light panels; light text (the renderer outlines it) for buttons and the 3D view.
inline constexpr glm::vec4 kDarkText{0.09f, 0.15f, 0.27f, 1.0f};
inline constexpr glm::vec4 kLightText{1.0f, 1.0f, 1.0f, 1.0f};
// Dark but quieter, for a line that says how to go on.
inline constexpr glm::vec4 kMutedText{0.3f, 0.38f, 0.5f, 1.0f};

// A child of `parent` with a rectangle of `size` pixels whose pivot sits at `anchor` (fractions of
// the parent, (0, 0) bottom-left) moved by `offset` pixels. The pivot is the anchor point too,
// so a corner anchor keeps the rectangle inside that corner.
platform::GameObject& Place(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f});
// A child of `parent` (or a root) whose rectangle covers the whole parent (or the display).
platform::GameObject& Stretch(platform::Scene& scene, std::string name,
                              platform::GameObject* parent = nullptr);
// A child of `parent` covering the share [from, to] of its height, inset by `inset` pixels on
// the left and right.
platform::GameObject& Band(platform::GameObject& parent, std::string name, float from, float to,
                           float inset);
// An image of `sprite` on `object` that draws but lets presses through to what lies below.
platform::Image& AddDecoration(platform::GameObject& object, const char* sprite);
// A "Text" child covering `parent`, showing `text`.
platform::TextLabel& AddLabel(platform::GameObject& parent, std::string text);
// A centred label of `size` and `color` on `object` (which gets no child).
platform::TextLabel& AddText(platform::GameObject& object, std::string text, float size,
                             glm::vec4 color);
// A button `name` with a centred label; BindClick gives its clicks an action.
platform::GameObject& AddButton(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 offset, std::string text);
// A button `name` drawn with the `face` sprite, `icon` in its middle (or above `text`, when
// there is one) and `text` in light letters along its lower part.
platform::GameObject& AddIconButton(platform::GameObject& parent, std::string name,
                                    glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                                    const char* face, const char* icon, std::string text = "");

}  // namespace scene_ui
