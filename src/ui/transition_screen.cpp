/*
 * Plays a timed transition as a routine started on each enabling. OnCreate must have found the
 * blocker and the image before the routine uses them. The routine then alternates between starting
 * a tween or switching the blocker and waiting, and ends by deactivating its own object.
 */
#include "ui/transition_screen.h"

#include <string>

#include "core/errors.h"
#include "engine/engine.h"

void TransitionScreen::OnCreate() {
    const platform::Transform& self = transform();
    if (self.ChildCount() < 2) {
        throw platform::IndexOutOfRangeError(
            "transition screen '" + gameObject().Name() +
            "' needs two child objects (the blocker, then the scaling image) but has " +
            std::to_string(self.ChildCount()));
    }
    blockerImage = &self.GetChild(0).gameObject();
    transitionImage = &self.GetChild(1).gameObject();
}

void TransitionScreen::OnEnable() {
    StartTransition();
}

void TransitionScreen::StartTransition() {
    StartRoutine(Transition());
}

void TransitionScreen::SetImageScale(float scale) {
    transitionImage->transform().SetLocalScale(glm::vec3(scale));
}

platform::Routine TransitionScreen::Transition() {
    platform::TweenManager& tweens = platform::Engine::Current().Tweens();
    // Sets the starting size outright, so a run does not depend on the scale an earlier one left.
    SetImageScale(kStartScale);
    tweens.ScaleTo(transitionImage->transform(), glm::vec3(kShrunkScale), kShrinkTime);
    // The wait is as long as the tween, so the blocker appears as the shrinking ends.
    co_await platform::Seconds{kShrinkTime};

    blockerImage->SetActive(true);
    co_await platform::Seconds{kBlockTime};

    blockerImage->SetActive(false);
    tweens.ScaleTo(transitionImage->transform(), glm::vec3(kGrownScale), kGrowTime);
    // Waits 1 s of the tween's 2 s, so the screen hides while the image is still growing towards
    // 3.
    co_await platform::Seconds{kGrowWaitTime};

    // Hidden directly, not through Hide: a stored hide callback neither runs nor is cleared.
    SetImageScale(kRestScale);
    gameObject().SetActive(false);
}
