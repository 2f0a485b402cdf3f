/*
 * Reads both sliders afresh at each call and stores nothing.
 */
#include "player/game_input.h"

glm::vec2 GameInput::GetJoystickValues() const {
    return {xSlider->Value(), ySlider->Value()};
}
