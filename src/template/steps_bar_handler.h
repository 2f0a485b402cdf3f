// The template's steps-bar module: a scene-wide single component that builds a bar of step
// markers (a good or a bad look per step) from the game context, keeps the stars earned in it
// and shows the current and next level. On_LevelStart and AddProgress are meant to be wired to
// designer-made events.
#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/prefab.h"
#include "game_manager/singleton.h"
#include "template/game_context_base.h"
#include "widgets/grid_layout.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace Torvik::Internal::BaseTemplate {

class StepsBarHandler : public Singleton<StepsBarHandler> {
  public:
    // Stars of a level with every step good. [Units: stars]
    static constexpr float kMaxStars = 3.0f;

    // ---- Set in the scene ----
    platform::Prefab stepGood;                            // marker of a good step
    platform::Prefab stepBad;                             // marker of a bad step
    platform::Ref<platform::TextLabel> currentLevelText;  // "<L + 1>"
    platform::Ref<platform::TextLabel> nextLevelText;     // "<L + 2>"
    // Holds the markers as its children; its cell width, horizontal spacing and left padding
    // size the bar.
    platform::Ref<platform::GridLayout> stepsGrid;

    // Good steps in the current level.
    std::int32_t roundGoodSteps = 0;

    // The context of GameManagerBase's Instance, read at every use.
    static GameContextBase& Context();

    // ---- Progress ----
    // Shows the level labels, writes "StepIndex" 0 ("Stars" is kept), sizes the bar for
    // "StepsInLevel" steps, clears roundGoodSteps and destroys the previous level's markers (at
    // the end of the frame).
    void On_LevelStart();
    // Records one step: appends a good or bad marker to the grid, adds 1 to "StepIndex" and
    // writes "Stars" = ceil(good steps / StepsInLevel x 3) in 32-bit floats.
    void AddProgress(bool isGood);

  protected:
    // Finds the module's own rectangle.
    void OnCreate() override;

  private:
    platform::Ref<platform::UiRect> _rect;  // resized by On_LevelStart
};

}  // namespace Torvik::Internal::BaseTemplate
