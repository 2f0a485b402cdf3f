// The screen shown when the last sub-level of a level is fulfilled: the level just finished, the
// fish its objectives asked for, and a button (bound to NextLevel in the scene) that starts the
// next level.
#pragma once

#include <vector>

#include "core/game_object.h"
#include "core/object.h"
#include "ui/ui_screen.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

class LevelCompletedScreen : public UIScreen {
  public:
    // Build index of the game scene, reloaded for every level.
    static constexpr int kGameSceneBuildIndex = 0;

    // One place in the row of caught fish: an icon tinted as the fish and its count.
    struct FishSlot {
        platform::Ref<platform::GameObject> slot;
        platform::Ref<platform::Image> icon;
        platform::Ref<platform::TextLabel> count;
    };

    // ---- Set in the scene ----
    platform::Ref<platform::TextLabel> levelText;   // "Level 2"
    platform::Ref<platform::TextLabel> caughtText;  // "Fish caught: 6"
    // Shown one per objective of the level, the rest hidden; the shown ones are centred in
    // their row, this far apart. [Units: display units]
    std::vector<FishSlot> fishSlots;
    float fishSlotSpacing = 0.0f;

    // Loads the game scene afresh at the end of this frame; the level manager has already
    // stored the next level.
    void NextLevel();

  protected:
    // Writes the summary of the level just finished (the one before the stored current level),
    // as the scene's level manager holds it; with no level manager or no finished level, the
    // texts stay as they are and the row is hidden.
    void OnEnable() override;

  private:
    void HideFishSlots();
};
