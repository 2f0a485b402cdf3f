// A transition screen: its image shrinks, a blocker flashes, the image grows, and the screen
// hides itself, 2.2 s after it was enabled. The routine runs whenever the screen is enabled and
// whenever StartTransition is called.
#pragma once

#include <glm/vec3.hpp>

#include "core/game_object.h"
#include "core/routine.h"
#include "ui/ui_screen.h"

class TransitionScreen : public UIScreen {
  public:
    // ---- Timing of the routine ---- (scales: uniform factors; times: [Units: seconds])
    static constexpr float kStartScale = 1.5f;
    static constexpr float kShrunkScale = 0.2f;
    static constexpr float kShrinkTime = 1.0f;  // the tween, and the wait after starting it
    static constexpr float kBlockTime = 0.2f;   // blocker shown
    static constexpr float kGrownScale = 3.0f;
    static constexpr float kGrowTime = 2.0f;      // the tween; it outlives the routine
    static constexpr float kGrowWaitTime = 1.0f;  // wait before hiding
    static constexpr float kRestScale = 1.0f;

    // ---- Found when created ----
    // The screen's first child object: shown during the blocking phase.
    platform::Ref<platform::GameObject> blockerImage;
    // The screen's second child object: the scaling image.
    platform::Ref<platform::GameObject> transitionImage;

    // Starts the transition routine beside any that is already running.
    void StartTransition();

  protected:
    // Looks up the two child objects; unlike other screens it adds no button. Throws
    // IndexOutOfRangeError when the screen has fewer than two children.
    void OnCreate() override;
    void OnEnable() override;

  private:
    platform::Routine Transition();
    void SetImageScale(float scale);
};
