// Scripted runs in the window play through the mouse: the simulator's finger becomes left-button
// events on SDL's event queue, and a held joystick becomes the mouse dragging the on-screen
// joystick, so that every press goes the way a player's mouse goes.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "sim/simulator.h"

namespace window {
class SdlWindow;
}

class MouseRoute : public InputRoute {
  public:
    MouseRoute(window::SdlWindow& window, Simulator& simulator)
        : _window(window), _simulator(simulator) {}

    // There is one mouse: a press first lets go of the joystick, which waits until the release.
    void Pointer(Action action, glm::vec2 pixel) override;
    // Presses on the joystick's centre, drags to the offset of `axes` over its radius, and
    // releases when the axes return to 0 or the joystick is hidden.
    void Joystick(glm::vec2 axes) override;

  private:
    void LetGoOfJoystick();

    window::SdlWindow& _window;
    Simulator& _simulator;
    std::optional<glm::vec2> _dragAt;  // where the mouse holds the joystick [Units: pixels]
    bool _pressedElsewhere = false;    // the script holds the mouse down away from the joystick
};
