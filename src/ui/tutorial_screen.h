// The first-time tutorial over the game: shown once, on the very first sub-level, when the
// objective bubble is dismissed; any later press anywhere hides it.
#pragma once

#include "ui/press_since_shown.h"
#include "ui/ui_screen.h"

class TutorialScreen : public UIScreen {
  protected:
    void OnEnable() override;
    // Hides the screen on a press from the frame after it was shown on.
    void OnUpdate() override;

  private:
    PressSinceShown _press;
};
