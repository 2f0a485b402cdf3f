// Runs one fishing attempt on the character: shows and hides the pole, holds the single claim
// on the hook that fish share, and passes pole and bait unlocks on to the pole.
#pragma once

#include "frame/singleton.h"
#include "player/fishing_pole.h"

class PlayerFishing : public Singleton<PlayerFishing> {
  public:
    // Delay before the claim on the hook is released after an attempt ends. [Units: seconds]
    static constexpr float kResetFishOnHookDelay = 2.5f;

    // True once a fish has started to eat the hook; fish that find it true leave the hook.
    bool IsFishOnHook = false;

    // True from the start of an attempt to its end.
    bool IsFishing() const { return _isFishing; }

    // Shows or hides the pole's scene object.
    void EnableFishingPole(bool enable);
    // Ends the current attempt.
    void StopFishing();
    void ResetIsFishOnHookFlag() { IsFishOnHook = false; }
    // Claims the hook for a fish.
    void FishOnHook() { IsFishOnHook = true; }

    void UnlockNewFishingPole() { fishingPole->UnlockNewFishingPole(); }
    void UnlockNewBait() { fishingPole->UnlockNewBait(); }

    // The pole among the character's descendants, found when the component is created.
    platform::Ref<FishingPole> fishingPole;

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    bool _isFishing = false;
};
