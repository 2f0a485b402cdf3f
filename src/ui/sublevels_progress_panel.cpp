/*
 * Marks the finished sub-levels in a row of icons, the latest one after a delay. Enabling resets
 * the row, so UpdateProgress has to come after it for its marks to last. The delayed step is
 * registered by name in the constructor and learns its icon from subLvlIndex.
 */
#include "ui/sublevels_progress_panel.h"

#include <glm/vec3.hpp>

#include "core/errors.h"
#include "core/game_object.h"

namespace {
constexpr const char* kUpdateProgressWithDelay = "UpdateProgressWithDelay";
}  // namespace

SublevelsProgressPanel::SublevelsProgressPanel() {
    RegisterOperation(kUpdateProgressWithDelay, [this] { UpdateProgressWithDelay(); });
}

void SublevelsProgressPanel::OnEnable() {
    for (const auto& icon : subLevels) {
        icon->SetSprite(levelUncompletedSprite);
        icon->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void SublevelsProgressPanel::UpdateProgress(std::int32_t subLvl) {
    if (subLvl < 0 || subLvl >= static_cast<std::int32_t>(subLevels.size())) {
        throw platform::IndexOutOfRangeError(
            "sub-level progress panel '" + gameObject().Name() + "' has no icon for sub-level " +
            std::to_string(subLvl) + "; it has " + std::to_string(subLevels.size()));
    }
    // For sub-level 2 icons 0 and 1 change here and icon 2 waits for the delayed call; for 0 the
    // loop does nothing.
    for (std::int32_t i = 0; i < subLvl; ++i) {
        MarkCompleted(i);
    }
    // The delayed operation takes no argument, so the index is handed over in this field and must
    // stay unchanged until the call.
    subLvlIndex = subLvl;
    CallLater(kUpdateProgressWithDelay, kRevealDelay);
}

void SublevelsProgressPanel::UpdateProgressWithDelay() {
    MarkCompleted(subLvlIndex);
}

void SublevelsProgressPanel::MarkCompleted(std::int32_t index) {
    platform::Image& icon = *platform::At(subLevels, index);
    icon.SetSprite(levelCompletedSprite);
    icon.transform().SetLocalScale(glm::vec3(kCompletedScale));
}
