// Placing UI widgets of the game scene: rectangles anchored to a point of their parent (or
// stretched over it), and labelled objects, so that the scene's layout reads as a list.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "core/game_object.h"
#include "widgets/text_label.h"

namespace scene_ui {

// A child of `parent` with a rectangle of `size` pixels whose pivot sits at `anchor` (fractions of
// the parent, (0, 0) bottom-left) moved by `offset` pixels. The pivot is the anchor point too,
// so a corner anchor keeps the rectangle inside that corner.
platform::GameObject& Place(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f});
// A child of `parent` (or a root) whose rectangle covers the whole parent (or the display).
platform::GameObject& Stretch(platform::Scene& scene, std::string name,
                              platform::GameObject* parent = nullptr);
// A "Text" child covering `parent`, showing `text`.
platform::TextLabel& AddLabel(platform::GameObject& parent, std::string text);
// A button `name` with a centred label; BindClick gives its clicks an action.
platform::GameObject& AddButton(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 offset, std::string text);

}  // namespace scene_ui
