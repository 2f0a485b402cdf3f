// The game's feedback over the HUD: the rising words (their slots centred at 62% of the screen's
// height, above the gauge and below the pause panel; presses pass through them) and the catch
// gauge's pop and colours.
#include "player/catching_fish_progress_bar.h"
#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "ui/feedback_words.h"
#include "ui/gauge_feel.h"
#include "widgets/image.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace {

// ---- Layout ---- [Units: display units; anchors as fractions of the parent]
constexpr glm::vec2 kWordsAnchor{0.5f, 0.62f};
constexpr glm::vec2 kWordSize{600.0f, 130.0f};
constexpr float kWordFontSize = 72.0f;
// Words that come close together (an escape right after a catch's words) each keep a slot.
constexpr int kSlotCount = 3;
constexpr glm::vec4 kToastColor{0.05f, 0.12f, 0.25f, FeedbackWords::kToastOpacity};

void AddWords(platform::Scene& scene) {
    platform::GameObject& root = scene_ui::Stretch(scene, "FeedbackWords");
    auto& words = root.AddComponent<FeedbackWords>();
    for (int i = 0; i < kSlotCount; ++i) {
        platform::GameObject& slot = scene_ui::Place(root, "Word", kWordsAnchor, kWordSize);
        // Centred on the anchor rather than cornered at it.
        auto* rect = slot.GetComponent<platform::UiRect>();
        rect->SetPivot({0.5f, 0.5f});
        auto& toast = slot.AddComponent<platform::Image>();
        toast.SetSprite("toast");
        toast.SetColor(kToastColor);
        toast.SetBlocksHits(false);
        platform::TextLabel& label = scene_ui::AddLabel(slot, "");
        label.SetFontSize(kWordFontSize);
        label.SetAlignment(platform::TextAlignment::Center);
        label.SetRichText(false);
        words.slots.push_back({rect, &toast, &label});
    }
}

void AddGaugeFeel(platform::Scene& scene) {
    auto* bar = scene.FindFirstObjectOfType<CatchingFishProgressBar>();
    if (bar == nullptr || !bar->fill) {
        return;
    }
    auto& feel = bar->gameObject().AddComponent<GaugeFeel>();
    feel.fill = bar->fill;
    feel.rect = bar->gameObject().GetComponent<platform::UiRect>();
}

}  // namespace

void AddFeedback(platform::Scene& scene) {
    AddWords(scene);
    AddGaugeFeel(scene);
}
