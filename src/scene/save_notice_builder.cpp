// The save notice of the game scene: a dark panel across the upper screen, below the objective
// panel and the cutting hint, with the notice's text in light letters in the middle (up to three
// lines). Presses pass through it.
#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "ui/save_notice_banner.h"
#include "widgets/image.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace {

// ---- Layout ---- [Units: display units]
constexpr glm::vec2 kPanelSize{960.0f, 230.0f};
constexpr glm::vec2 kPanelOffset{0.0f, -480.0f};
// Gap between the panel's edges and its text.
constexpr glm::vec2 kTextInset{40.0f, 30.0f};
// A dark blue that reads over snow and over the bubble alike.
constexpr glm::vec4 kPanelColor{0.04f, 0.1f, 0.22f, 0.88f};

}  // namespace

SaveNoticeBanner& AddSaveNoticeBanner(platform::Scene& scene) {
    platform::GameObject& object = scene_ui::Stretch(scene, "SaveNotice");
    auto& banner = object.AddComponent<SaveNoticeBanner>();
    platform::GameObject& panel =
        scene_ui::Place(object, "Panel", scene_ui::kTop, kPanelSize, kPanelOffset);
    auto& background = panel.AddComponent<platform::Image>();
    background.SetSprite("notice_panel");
    background.SetColor(kPanelColor);
    background.SetBlocksHits(false);
    platform::TextLabel& text = scene_ui::AddLabel(panel, "");
    text.SetRichText(false);  // file names are shown as they are
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetFontSize(scene_ui::kSmallTextSize);
    text.gameObject().GetComponent<platform::UiRect>()->SetSizeDelta(-2.0f * kTextInset);
    banner.panel = &panel;
    banner.text = &text;
    return banner;
}
