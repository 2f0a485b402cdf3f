// Runs one fishing attempt on the character: starts when a hole has been cut, throws the hook,
// remembers the fish that takes it, lands it when the catch gauge fills or lets it go when the
// gauge empties, plays the fishing, catching and cheering animations and reels the hook back.
// It also holds the single claim on the hook that fish share, shows and hides the pole, and
// passes pole and bait unlocks on to the pole.
#pragma once

#include "animation/animator.h"
#include "core/event.h"
#include "core/object.h"
#include "core/routine.h"
#include "fish/fish.h"
#include "game_manager/singleton.h"
#include "player/character_animation.h"
#include "player/fishing_pole.h"

class PlayerFishing : public Singleton<PlayerFishing> {
  public:
    // ---- Timings ----
    // Delay before the claim on the hook is released after an attempt ends. [Units: seconds]
    static constexpr float kResetFishOnHookDelay = 2.5f;
    // Length of the cheer after a catch. [Units: seconds]
    static constexpr float kCheerDuration = 2.0f;
    // Wait before the hook is reeled back after the gauge fills or empties. [Units: seconds]
    static constexpr float kReturnHookDelay = 0.2f;
    // Reeling: the hook moves at most this far towards the pole's tip per frame, and is put on
    // the tip once it is no farther than this. [Units: world units per frame]
    static constexpr float kReturnHookStep = 0.1f;

    // ---- The claim on the hook ----
    // True once a fish has started to eat the hook; fish that find it true leave the hook.
    // Cleared only by ResetIsFishOnHookFlag, 2.5 seconds after an attempt ends.
    bool IsFishOnHook = false;
    // Claims the hook for a fish.
    void FishOnHook() { IsFishOnHook = true; }
    void ResetIsFishOnHookFlag() { IsFishOnHook = false; }

    // ---- Found when created ----
    // The character's animation controller, on the same object.
    platform::Ref<platform::Animator> animator;
    // The pole among the character's descendants.
    platform::Ref<FishingPole> fishingPole;

    // The fish that most recently took the hook; kept after the attempt ends.
    platform::Ref<Fish> fishOnHook;

    // ---- Animation parameter ids, computed at construction ----
    const int isFishingAnimId = platform::Animator::ParameterId(character_animation::kIsFishing);
    const int catchFishAnimId = platform::Animator::ParameterId(character_animation::kCatchFish);
    const int cheerAnimId = platform::Animator::ParameterId(character_animation::kCheer);

    // ---- The attempt ----
    // True from StartFishing to StopFishing.
    bool IsFishing() const { return _isFishing; }
    // A hole has been cut: hook collider on, fishing animation, hook thrown into the hole.
    void StartFishing();
    // Back to walking: hook collider off, hook on the pole's tip, claim released 2.5 s later,
    // catch gauge hidden.
    void StopFishing();
    // Shows or hides the pole's scene object.
    void EnableFishingPole(bool enable);
    // A fish has taken the hook (handler of Fish::FishCaught): remembers it.
    void FishOnHook(Fish& fish) { fishOnHook = fish; }
    // First tap on the catch gauge.
    void StartFishCatchingAnimation();
    // The gauge filled: the catch is counted, the fish captured, the character cheers. With the
    // fish gone, as FishEscaped.
    void CaughtFish();
    // The gauge emptied: the fish (if it is still there) flees, the gauge is hidden and the game
    // returns to walking.
    void FishEscaped();
    // Reels the hook back to the pole's tip, kReturnHookStep per frame, after `delay` seconds.
    platform::Routine ReturnHook(float delay = kReturnHookDelay);
    void DisableCheer();
    // The cheering animation has ended: the landed fish is removed.
    void CheerAnimationCompleted();

    // ---- Rewards ----
    void UnlockNewFishingPole() { fishingPole->UnlockNewFishingPole(); }
    void UnlockNewBait() { fishingPole->UnlockNewBait(); }

  protected:
    // Looks up the animator and the pole, hides the pole, then subscribes to the cutter, the
    // fish and the gauge.
    void OnCreate() override;
    // Shows the owned pole and bait models.
    void OnStart() override;
    void OnDestroy() override;

  private:
    bool _isFishing = false;
    platform::Connection _iceCutComplete;
    platform::Connection _fishCaught;
    platform::Connection _gaugeFilled;
    platform::Connection _gaugeEmptied;
};
