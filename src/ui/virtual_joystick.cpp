/*
 * Turns one finger's position, or the value given to Hold, into stick axes and passes them to the
 * sliders and the handle. The finger callbacks only record the finger and its axes; OnUpdate
 * prefers them to the held value and calls Apply on a change. OnDisable applies zero itself
 * instead of leaving it to an update.
 */
#include "ui/virtual_joystick.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/engine.h"

namespace {

// How far the handle image travels at full stick, as a share of the rectangle's half width.
// [Units: fraction]
constexpr float kHandleTravel = 0.5f;

}  // namespace

void VirtualJoystick::Hold(glm::vec2 axes) {
    _held = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void VirtualJoystick::OnCreate() {
    platform::TouchInput& touch = engine().GetInput().Touch();
    _down = touch.OnFingerDown.Connect([this](const platform::Finger& f) { OnFingerDown(f); });
    _update =
        touch.OnFingerUpdate.Connect([this](const platform::Finger& f) { OnFingerUpdate(f); });
    _up = touch.OnFingerUp.Connect([this](const platform::Finger& f) { OnFingerUp(f); });
}

// `_held` is kept, so the first update after the joystick is shown again applies it.
void VirtualJoystick::OnDisable() {
    _finger.reset();
    _fingerAxes = glm::vec2(0.0f);
    Apply(glm::vec2(0.0f));
}

void VirtualJoystick::OnUpdate() {
    // Written only on a change, so that nothing else's values are overwritten while it rests.
    const glm::vec2 axes = _finger ? _fingerAxes : _held;
    if (axes != _axes) {
        Apply(axes);
    }
}

void VirtualJoystick::OnFingerDown(const platform::Finger& finger) {
    const auto* rect = gameObject().GetComponent<platform::UiRect>();
    if (IsActiveAndEnabled() && !_finger && rect != nullptr &&
        rect->Contains(finger.screenPosition)) {
        _finger = finger.index;
        // Moves the stick to the press at once, without waiting for the finger to move.
        OnFingerUpdate(finger);
    }
}

void VirtualJoystick::OnFingerUpdate(const platform::Finger& finger) {
    const auto* rect = gameObject().GetComponent<platform::UiRect>();
    if (_finger != finger.index || rect == nullptr) {
        return;
    }
    const platform::PixelRect area = rect->ScreenRect();
    // The floor of 1 avoids a division by zero. With a width of 200, a finger 50 right of the
    // centre gives x = 0.5.
    const float radius = std::max(area.Width(), 1.0f) / 2.0f;
    glm::vec2 axes = (finger.screenPosition - area.Center()) / radius;
    // Past the rim only the direction counts: (3, 4) becomes (0.6, 0.8).
    if (glm::length(axes) > 1.0f) {
        axes = glm::normalize(axes);
    }
    _fingerAxes = axes;
}

void VirtualJoystick::OnFingerUp(const platform::Finger& finger) {
    if (_finger == finger.index) {
        _finger.reset();
        _fingerAxes = glm::vec2(0.0f);
    }
}

void VirtualJoystick::Apply(glm::vec2 axes) {
    _axes = axes;
    if (xSlider) {
        xSlider->SetValue(axes.x);
    }
    if (ySlider) {
        ySlider->SetValue(axes.y);
    }
    if (handle) {
        const auto* rect = gameObject().GetComponent<platform::UiRect>();
        // A rectangle 200 wide lets the handle travel 100 * 0.5 = 50 from its centre.
        const float travel = rect != nullptr ? rect->SizeDelta().x / 2.0f * kHandleTravel : 0.0f;
        handle->SetAnchoredPosition(axes * travel);
    }
}
