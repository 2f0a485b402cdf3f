#include "scene/ui_layout.h"

#include <utility>

#include "core/scene.h"
#include "widgets/button.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace scene_ui {

platform::GameObject& Place(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 offset) {
    platform::GameObject& object =
        parent.scene().CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

platform::GameObject& Stretch(platform::Scene& scene, std::string name,
                              platform::GameObject* parent) {
    platform::GameObject& object =
        scene.CreateObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

platform::TextLabel& AddLabel(platform::GameObject& parent, std::string text) {
    auto& label = Stretch(parent.scene(), "Text", &parent).AddComponent<platform::TextLabel>();
    label.SetText(std::move(text));
    return label;
}

platform::GameObject& AddButton(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 offset, std::string text) {
    platform::GameObject& button = Place(parent, std::move(name), anchor, size, offset);
    button.AddComponent<platform::Button>();
    AddLabel(button, std::move(text)).SetAlignment(platform::TextAlignment::Center);
    return button;
}

}  // namespace scene_ui
