// A behaviour of the character's cheering state: when the animation leaves that state, the
// fishing flow is told, so that the landed fish can be removed.
#pragma once

#include "animation/animation_controller.h"

class CheerAnimationBehaviour : public platform::StateBehaviour {
  public:
    // Calls CheerAnimationCompleted of the PlayerFishing instance.
    void OnStateExit(platform::Animator& animator,
                     const platform::AnimatorStateInfo& state) override;
};
