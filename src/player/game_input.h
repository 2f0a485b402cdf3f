// The on-screen joystick as two numbers: the values of the two sliders that the joystick widget
// drives. The character's movement reads them every frame through GameInput::Instance().
#pragma once

#include <glm/vec2.hpp>

#include "core/object.h"
#include "game_manager/singleton.h"
#include "widgets/slider.h"

class GameInput : public Singleton<GameInput> {
  public:
    // ---- Set in the scene ----
    // Horizontal and vertical axes of the joystick. [Limit: -1 to 1, 0 at rest]
    platform::Ref<platform::Slider> xSlider;
    platform::Ref<platform::Slider> ySlider;

    // The stick as (x, y), exactly as the sliders hold it: no filtering, dead zone or scaling.
    glm::vec2 GetJoystickValues() const;
};
