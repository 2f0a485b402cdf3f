/*
 * Passes the animator's exit from the state on to the PlayerFishing instance; neither argument is
 * used.
 */
#include "player/cheer_animation_behaviour.h"

#include "player/player_fishing.h"

void CheerAnimationBehaviour::OnStateExit(platform::Animator& /*animator*/,
                                          const platform::AnimatorStateInfo& /*state*/) {
    PlayerFishing::Instance().CheerAnimationCompleted();
}
