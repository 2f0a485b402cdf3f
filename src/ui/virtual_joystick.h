// The on-screen joystick widget: a finger that goes down inside its rectangle drags the stick,
// and the offset from the rectangle's centre, over its radius, becomes the two slider values that
// GameInput reads. A tool can hold the stick at a value instead (the headless simulator). A
// released or hidden joystick leaves both values at 0.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "input/touch_input.h"
#include "widgets/slider.h"
#include "widgets/ui_rect.h"

class VirtualJoystick : public platform::Component {
  public:
    // ---- Set in the scene ----
    platform::Ref<platform::Slider> xSlider;  // horizontal axis [Limit: -1 to 1]
    platform::Ref<platform::Slider> ySlider;  // vertical axis [Limit: -1 to 1]
    // The handle image's rectangle, moved with the stick; may be empty.
    platform::Ref<platform::UiRect> handle;

    // ---- Holding ----
    // Holds the stick at `axes` (each clamped to -1..1) until the next Hold, as a finger resting
    // on the joystick would; (0, 0) lets go. Applied while the joystick is shown.
    void Hold(glm::vec2 axes);
    // The stick as the joystick drives it now.
    glm::vec2 Axes() const { return _axes; }

  protected:
    // Listens to fingers for its whole life; only a shown joystick takes a new one.
    void OnCreate() override;
    // Sets both values to 0 and lets go of any finger.
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void OnFingerDown(const platform::Finger& finger);
    void OnFingerUpdate(const platform::Finger& finger);
    void OnFingerUp(const platform::Finger& finger);
    void Apply(glm::vec2 axes);

    glm::vec2 _held{0.0f};
    glm::vec2 _axes{0.0f};
    std::optional<int> _finger;  // the finger dragging the stick
    glm::vec2 _fingerAxes{0.0f};
    platform::Connection _down;
    platform::Connection _update;
    platform::Connection _up;
};
