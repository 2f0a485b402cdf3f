// Turns taps anywhere on the screen into catch-gauge fill. Showing the gauge's object resets the
// gauge to half full and idle; the first tap starts the gauge and the character's catching
// animation; hiding the object stops listening to taps.
#pragma once

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "fish/fish.h"
#include "input/touch_input.h"
#include "player/catching_fish_progress_bar.h"

class CatchFishProgress : public platform::Component {
  public:
    // Fill of a freshly shown gauge. [Units: gauge fraction]
    static constexpr float kStartFill = 0.5f;

    // ---- Found when created ----
    // The gauge on the same object.
    platform::Ref<CatchingFishProgressBar> catchingFishProgressBar;

    // ---- Per-fish drain speed ----
    // Prepared but not in force: the game never sets the fish, and the drain ignores the speed.
    ::Fish* Fish() const { return _fish.Get(); }
    // Stores the fish and gives the gauge a drain speed scaled by the fish's size:
    // catchDefaultDepletionSpeed × |local scale| ÷ catchDepletionSpeedReferenceFishScale.
    void SetFish(::Fish& fish);

    // ---- Input ----
    // Tap handler: the first tap activates the gauge and starts the catching animation; every
    // tap adds fillAmountOnTap of the tuning record.
    void OnFingerTap(const platform::Finger& finger);

  protected:
    void OnCreate() override;
    // The gauge becomes idle and half full, then taps are listened to.
    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::Ref<::Fish> _fish;
    platform::Connection _tap;  // while the gauge's object is shown
};
