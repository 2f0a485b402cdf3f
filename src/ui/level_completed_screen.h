// The screen shown when the last sub-level of a level is fulfilled; its button (bound to
// NextLevel in the scene) starts the next level.
#pragma once

#include "ui/ui_screen.h"

class LevelCompletedScreen : public UIScreen {
  public:
    // Build index of the game scene, reloaded for every level.
    static constexpr int kGameSceneBuildIndex = 0;

    // Loads the game scene afresh at the end of this frame; the level manager has already
    // stored the next level.
    void NextLevel();
};
