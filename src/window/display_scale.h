// How the window's pixels map to the display units the game lays out and reads input in: the
// 1080 x 1920 reference screen scaled to fit the drawing surface whole, y up from the bottom.
#pragma once

#include <glm/vec2.hpp>

namespace window {

// Drawing pixels per display unit for a drawing surface of `drawable` pixels. [Limit: > 0]
float UiScaleFor(glm::vec2 drawable);

// A point of the window (pixels from the top-left corner, in window coordinates that may differ
// from drawing pixels on high-density screens) in display units from the bottom-left corner.
glm::vec2 WindowToDisplay(glm::vec2 windowPoint, glm::vec2 windowSize, glm::vec2 displaySize);
// The way back: a display point as a window point.
glm::vec2 DisplayToWindow(glm::vec2 displayPoint, glm::vec2 windowSize, glm::vec2 displaySize);

}  // namespace window
