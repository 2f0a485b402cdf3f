// The template's progress-slider module: a scene-wide single component that shows the level's
// completion from the game context on a slider and the current and next level in two labels.
// On_LevelStart and AddProgress are meant to be wired to designer-made events.
#pragma once

#include <cstdint>

#include "core/event.h"
#include "core/object.h"
#include "game_manager/singleton.h"
#include "template/game_context_base.h"
#include "widgets/slider.h"
#include "widgets/text_label.h"

namespace Torvik::Internal::BaseTemplate {

// ---- Context properties of the progress modules (shared with StepsBarHandler) ----
inline constexpr const char* kCurrentLevelProperty = "CurrentLevel";  // integer, 0-based
inline constexpr const char* kStepsInLevelProperty = "StepsInLevel";  // integer, > 0
inline constexpr const char* kStepIndexProperty = "StepIndex";        // integer, steps done
inline constexpr const char* kCompletionProperty = "Completion";      // float, 0 to 1
inline constexpr const char* kStarsProperty = "Stars";                // integer, 0 to 3

// "StepsInLevel" read strictly from the context. The progress fractions divide by it, so a
// value of 0 or less throws EngineError naming the property and the value.
std::int32_t ReadStepsInLevel(const GameContextBase& context);

class SliderHandler : public Singleton<SliderHandler> {
  public:
    // ---- Set in the scene ----
    platform::Ref<platform::Slider> slider;               // shows "Completion"
    platform::Ref<platform::TextLabel> currentLevelText;  // "Level <L + 1>"; may be absent
    platform::Ref<platform::TextLabel> nextLevelText;     // "<L + 2>"; may be absent

    // Good steps in the current level.
    std::int32_t roundGoodSteps = 0;

    // The context of GameManagerBase's Instance, read at every use.
    static GameContextBase& Context();

    // ---- Progress ----
    // Shows the level labels, writes "Completion" 0, "StepIndex" 0 and "Stars" 0 (in that
    // order) and clears roundGoodSteps.
    void On_LevelStart();
    // Records one step: counts it when good, adds 1 to "StepIndex" and writes "Completion" =
    // StepIndex / StepsInLevel in 32-bit floats.
    void AddProgress(bool isGood);

    // ---- Slider ----
    // Sets the slider's value to "Completion".
    void UpdateSlider();
    // Called on every context change; moves the slider.
    void ContextChanged(GameContextBase& obj);

  protected:
    // Follows the context's changes from now on and moves the slider once.
    void OnStart() override;

  private:
    // Ends with the component, so a destroyed module is never called.
    platform::Connection _contextSubscription;
};

}  // namespace Torvik::Internal::BaseTemplate
