// The large objective bubble shown at the start of every sub-level with the objective's long
// text. A press anywhere dismisses it and starts play.
#pragma once

#include <string>

#include "core/object.h"
#include "ui/hud_panel.h"
#include "ui/press_since_shown.h"
#include "widgets/text_label.h"

class BigObjectiveBubble : public HudPanel {
  public:
    // The label the text goes to: found when the bubble is first created. The level manager
    // may also write to it directly.
    platform::Ref<platform::TextLabel> objectiveText;

    // Sets the label's text. Throws EmptyReferenceError before the bubble was first shown.
    void ChangeObjectiveText(std::string objectiveLongDescription);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    // On a press from the frame after it was shown on, in this order: reports the sub-level's
    // start, returns the game to walking, shows the small objective panel, shows the tutorial
    // screen on the very first sub-level of the game, and hides itself. The press is not
    // consumed.
    void OnUpdate() override;

  private:
    PressSinceShown _press;
};
