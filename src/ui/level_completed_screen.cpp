/*
 * Fills the level-completed screen whenever it is enabled and loads the game scene when the player
 * goes on. OnEnable hides the whole row first, then takes the finished level's data from the
 * scene's level manager, has SummariseLevel turn it into numbers and writes these to the labels
 * and slots. Since the hiding comes first, each early return leaves the row hidden and no slot of
 * an earlier showing stays visible.
 */
#include "ui/level_completed_screen.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "engine/engine.h"
#include "levels/level_manager.h"
#include "ui/level_summary.h"
#include "widgets/ui_rect.h"

namespace {

// Icon tints of the fish an objective asks for; "any colour" is a quiet grey-blue.
glm::vec4 TintOf(FishColorTarget color) {
    switch (color) {
        case FishColorTarget::Blue:
            return {0.16f, 0.45f, 0.92f, 1.0f};
        case FishColorTarget::Pink:
            return {0.95f, 0.42f, 0.68f, 1.0f};
        case FishColorTarget::Yellow:
            return {0.98f, 0.82f, 0.2f, 1.0f};
        case FishColorTarget::Different:
        case FishColorTarget::Any:
            break;
    }
    return {0.55f, 0.62f, 0.72f, 1.0f};
}

}  // namespace

void LevelCompletedScreen::NextLevel() {
    platform::Engine::Current().LoadScene(kGameSceneBuildIndex);
}

void LevelCompletedScreen::OnEnable() {
    HideFishSlots();
    const auto* levels = engine().GetScene().FindFirstObjectOfType<LevelManager>();
    if (levels == nullptr) {
        return;
    }
    // With 3 stored as the current level, index 2 is summarised and titled "Level 3"; with 0
    // stored the index is -1 and no level is looked up.
    const int finished = levels->CurrentLevel() - 1;
    const Sublevel* level = finished >= 0 ? levels->LevelData(finished) : nullptr;
    if (level == nullptr) {
        return;
    }
    const LevelSummary summary = SummariseLevel(finished, *level);
    if (levelText) {
        levelText->SetText(LevelTitle(summary.levelNumber));
    }
    if (caughtText) {
        caughtText->SetText(FishCaughtText(summary.totalFish));
    }
    // Objectives beyond the last slot get no icon, though the total in caughtText still counts
    // their fish.
    const std::size_t shown = std::min(summary.fish.size(), fishSlots.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const FishSlot& slot = fishSlots[i];
        slot.slot->SetActive(true);
        // Places are symmetric about 0: three slots get -1, 0 and 1, two get -0.5 and 0.5, each
        // times fishSlotSpacing.
        const float place = static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f;
        if (auto* rect = slot.slot->GetComponent<platform::UiRect>()) {
            rect->SetAnchoredPosition({place * fishSlotSpacing, 0.0f});
        }
        slot.icon->SetColor(TintOf(summary.fish[i].color));
        slot.count->SetText(TallyText(summary.fish[i].count));
    }
}

void LevelCompletedScreen::HideFishSlots() {
    for (const FishSlot& slot : fishSlots) {
        slot.slot->SetActive(false);
    }
}
