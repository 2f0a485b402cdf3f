/*
 * Runs a fishing attempt from the finished cut to the hook's return, driven by events. The cut
 * throws the hook, a caught fish is passed to FishOnHook, and the gauge decides the outcome by
 * filling or emptying. Both outcomes hide the gauge and start the routine that brings the hook
 * home. After a landing the fish stays until the cheering state is left.
 */
#include "player/player_fishing.h"

#include <glm/geometric.hpp>

#include "core/game_object.h"
#include "core/scene.h"
#include "core/transform.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "levels/level_manager.h"
#include "player/catching_fish_progress_bar.h"
#include "ui/hud.h"

// The landed fish is removed when the cheer ends: its shrink (after its time on show, each
// begun a frame late) must be over by then. [Units: seconds]
static_assert(PlayerFishing::kCheerDuration >=
                  Fish::kCapturedShowDuration + Fish::kShrinkDuration + 0.05f,
              "the cheer ends before the landed fish has shrunk away");

void PlayerFishing::OnCreate() {
    // CallLater finds these operations by name, so the strings here must match the ones used in
    // StopFishing and CaughtFish.
    RegisterOperation("ResetIsFishOnHookFlag", [this] { ResetIsFishOnHookFlag(); });
    RegisterOperation("DisableCheer", [this] { DisableCheer(); });
    animator = gameObject().GetComponent<platform::Animator>();
    fishingPole = gameObject().GetComponentInChildren<FishingPole>(true);
    // Needs the pole found on the line above, since it works through that reference.
    EnableFishingPole(false);
    _iceCutComplete = IceCutter::OnIceCutComplete.Connect([this] { StartFishing(); });
    _fishCaught = Fish::FishCaught.Connect([this](Fish& fish) { FishOnHook(fish); });
    _gaugeFilled = CatchingFishProgressBar::OnFilled.Connect([this] { CaughtFish(); });
    _gaugeEmptied = CatchingFishProgressBar::OnEmptied.Connect([this] { FishEscaped(); });
}

void PlayerFishing::OnStart() {
    fishingPole->InitializePoleAndBait();
}

void PlayerFishing::OnDestroy() {
    // The events belong to classes rather than to objects and can outlive this component; a
    // handler left connected would run with a dangling `this`.
    _iceCutComplete.Disconnect();
    _fishCaught.Disconnect();
    _gaugeFilled.Disconnect();
    _gaugeEmptied.Disconnect();
}

void PlayerFishing::EnableFishingPole(bool enable) {
    fishingPole->gameObject().SetActive(enable);
}

void PlayerFishing::StartFishing() {
    _isFishing = true;
    fishingPole->EnableHookCollider(true);
    animator->SetBool(isFishingAnimId, true);
    fishingPole->MoveHookToPos();
}

void PlayerFishing::StopFishing() {
    _isFishing = false;
    fishingPole->EnableHookCollider(false);
    animator->SetBool(isFishingAnimId, false);
    // Puts the hook on the tip at once, where the two gauge outcomes bring it back step by step
    // through ReturnHook.
    fishingPole->ResetHookPos();
    CallLater("ResetIsFishOnHookFlag", kResetFishOnHookDelay);
    // No gauge outlives its attempt (the player may give up on a gauge whose fish is gone).
    Hud::Instance().ShowCatchingFishProgress(false);
}

void PlayerFishing::StartFishCatchingAnimation() {
    animator->SetBool(catchFishAnimId, true);
}

void PlayerFishing::CaughtFish() {
    if (!fishOnHook) {
        FishEscaped();  // the fish is gone: nothing to land, the attempt ends as an escape does
        return;
    }
    LevelManager::Instance().FishCaught(*fishOnHook);
    fishOnHook->OnCatchGaugeFilled();
    animator->SetBool(cheerAnimId, true);
    animator->SetBool(isFishingAnimId, false);
    // Clearing "Cheer" lets the controller leave Cheering, and that exit calls
    // CheerAnimationCompleted, which removes the fish. This delay therefore sets how long the
    // landed fish exists.
    CallLater("DisableCheer", kCheerDuration);
    StartRoutine(ReturnHook(kReturnHookDelay));
    Hud::Instance().ShowCatchingFishProgress(false);
}

void PlayerFishing::FishEscaped() {
    animator->SetBool(isFishingAnimId, false);
    // CaughtFish also comes here when there is no fish, so the reference is tested before use.
    if (fishOnHook) {
        fishOnHook->OnCatchGaugeEmpty();
    }
    StartRoutine(ReturnHook(kReturnHookDelay));
    Hud::Instance().ShowCatchingFishProgress(false);
    GameManager::Instance().ReturnToWalking();
}

platform::Routine PlayerFishing::ReturnHook(float delay) {
    co_await platform::Seconds{delay};
    while (true) {
        // Hook and tip are read again each frame, so the hook still homes in on a tip that moves
        // with the character.
        platform::Transform& hook = fishingPole->Hook().transform();
        const glm::vec3 tip = fishingPole->FishingPoleEnd().transform().Position();
        const glm::vec3 toTip = tip - hook.Position();
        const float distance = glm::length(toTip);
        // The last stretch is covered in one go, so the hook ends exactly on the tip without
        // overshooting. A distance of 0 also ends here, before the division below.
        if (distance <= kReturnHookStep) {
            hook.SetPosition(tip);
            animator->SetBool(isFishingAnimId, false);
            // Left true, this would send the next attempt from Fishing straight on to Catching
            // before any tap.
            animator->SetBool(catchFishAnimId, false);
            co_return;
        }
        hook.SetPosition(hook.Position() + toTip / distance * kReturnHookStep);
        co_await platform::NextFrame();
    }
}

void PlayerFishing::DisableCheer() {
    animator->SetBool(cheerAnimId, false);
}

void PlayerFishing::CheerAnimationCompleted() {
    // The fish may already be gone when the state is left; then there is nothing to destroy.
    if (fishOnHook) {
        scene().Destroy(fishOnHook->gameObject());
    }
}
