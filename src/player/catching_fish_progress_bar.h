// The catch gauge's value: a fill from 0 to 1 shown by an image, drained at a fixed rate while the
// gauge is active, with one class-wide event for reaching full (the fish is landed) and one for
// reaching empty (the fish escapes).
#pragma once

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "widgets/image.h"

class CatchingFishProgressBar : public platform::Component {
  public:
    // Drain of an active gauge. [Units: gauge fraction/s]
    static constexpr float kDrainPerSecond = 0.7f;

    // ---- Class-wide events ----
    // Raised once each time an active gauge is found full (before that frame's drain).
    static inline platform::Event<> OnFilled;
    // Raised once each time an active gauge is found empty (after that frame's drain).
    static inline platform::Event<> OnEmptied;

    // ---- Set in the scene ----
    // Its fill amount is the gauge's value and its display. [Limit: 0 to 1]
    platform::Ref<platform::Image> fill;

    // ---- Activity ---- (only an active gauge drains and raises events)
    bool IsActive() const { return _isActive; }
    void Activate(bool activate) { _isActive = activate; }

    // ---- Value ----
    void Empty();
    // Adds `amount` (may be negative) and keeps the result within [0, 1].
    void Fill(float amount);

    // ---- Per-fish drain speed (stored only: the drain uses kDrainPerSecond) ----
    // [Units: gauge fraction/s]
    float DepletionSpeed() const { return _depletionSpeed; }
    void SetDepletionSpeed(float speed) { _depletionSpeed = speed; }

  protected:
    // Full check, drain, then empty check, while active.
    void OnUpdate() override;

  private:
    bool _isActive = false;
    bool _filledEventCalled = false;
    bool _emptiedEventCalled = false;
    float _depletionSpeed = 0.0f;
};
