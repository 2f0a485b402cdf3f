/*
 * Creates the UI objects that the scene builders put together. Place and Stretch are the base:
 * each makes an object with a UiRect, one of fixed size at an anchor, the other filling its
 * parent. The remaining helpers add images, labels and buttons to such objects and return what
 * they made, so that callers can adjust it further.
 */
#include "scene/ui_layout.h"

#include <algorithm>
#include <utility>

#include "core/scene.h"
#include "widgets/button.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace scene_ui {

namespace {

// An icon button's icon, as a share of the button's shorter side. [Units: fraction]
constexpr float kIconShare = 0.6f;
constexpr float kIconShareWithText = 0.5f;
// Its text fills the lower part of the button, inset from the face's rounded edges.
constexpr float kButtonTextTop = 0.36f;
constexpr float kButtonTextInset = 16.0f;

}  // namespace

// The anchor serves as the pivot too, so `offset` is the gap between matching points of child and
// parent. Anchored at the top, an offset of -50 leaves 50 units between the two top edges.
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

// With no parent the object goes to the top level of the scene. A size delta of zero on full
// anchors means exactly the parent's size, whatever that becomes.
platform::GameObject& Stretch(platform::Scene& scene, std::string name,
                              platform::GameObject* parent) {
    platform::GameObject& object =
        scene.CreateObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

// `from` and `to` are fractions of the parent's height, counted from the bottom. The inset counts
// twice because the size delta applies to the whole width: 16 makes the band 32 narrower.
platform::GameObject& Band(platform::GameObject& parent, std::string name, float from, float to,
                           float inset) {
    platform::GameObject& object = Stretch(parent.scene(), std::move(name), &parent);
    auto& rect = *object.GetComponent<platform::UiRect>();
    rect.SetAnchors({0.0f, from}, {1.0f, to});
    rect.SetSizeDelta({-2.0f * inset, 0.0f});
    return object;
}

platform::Image& AddDecoration(platform::GameObject& object, const char* sprite) {
    auto& image = object.AddComponent<platform::Image>();
    image.SetSprite(sprite);
    image.SetBlocksHits(false);
    return image;
}

// Puts the text on a new child that fills `parent`, whereas AddText puts it on the object it is
// given. Font size, colour and alignment stay at their defaults for the caller to set.
platform::TextLabel& AddLabel(platform::GameObject& parent, std::string text) {
    auto& label = Stretch(parent.scene(), "Text", &parent).AddComponent<platform::TextLabel>();
    label.SetText(std::move(text));
    return label;
}

platform::TextLabel& AddText(platform::GameObject& object, std::string text, float size,
                             glm::vec4 color) {
    auto& label = object.AddComponent<platform::TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(platform::TextAlignment::Center);
    return label;
}

platform::GameObject& AddButton(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 offset, std::string text) {
    platform::GameObject& button = Place(parent, std::move(name), anchor, size, offset);
    button.AddComponent<platform::Button>();
    AddLabel(button, std::move(text)).SetAlignment(platform::TextAlignment::Center);
    return button;
}

platform::GameObject& AddIconButton(platform::GameObject& parent, std::string name,
                                    glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                                    const char* face, const char* icon, std::string text) {
    platform::GameObject& button = Place(parent, std::move(name), anchor, size, offset);
    button.AddComponent<platform::Button>();
    button.AddComponent<platform::Image>().SetSprite(face);
    // The shorter side sets the icon's size, so it stays square and fits a wide or a tall button.
    const float side = std::min(size.x, size.y);
    if (text.empty()) {
        AddDecoration(Place(button, "Icon", kCentre, glm::vec2(side * kIconShare)), icon);
        return button;
    }
    // On a 200 x 200 button the icon is 100 and the part above the text 0.64 * 200 = 128. The
    // spare 28 is halved, so the icon hangs 14 below the top edge.
    const float iconSide = side * kIconShareWithText;
    // The icon sits in the middle of the part above the text's band.
    const glm::vec2 iconOffset{0.0f, -((1.0f - kButtonTextTop) * size.y - iconSide) * 0.5f};
    AddDecoration(Place(button, "Icon", kTop, glm::vec2(iconSide), iconOffset), icon);
    // Ends at the same kButtonTextTop that the icon's offset is worked out from, which keeps the
    // two from overlapping.
    platform::GameObject& band = Band(button, "Text", 0.0f, kButtonTextTop, kButtonTextInset);
    AddText(band, std::move(text), kSmallTextSize, kLightText);
    return button;
}

}  // namespace scene_ui
