/*
 * Scales each axis on its own and flips y to convert points both ways, and picks one common scale
 * for fitting the reference screen.
 */
#include "window/display_scale.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/display.h"

namespace window {

float UiScaleFor(glm::vec2 drawable) {
    // The tighter axis decides: a 1080 x 960 surface gives min(1, 0.5) = 0.5.
    const float scale = std::min(drawable.x / platform::Display::kDefaultWidth,
                                 drawable.y / platform::Display::kDefaultHeight);
    return std::max(scale, 1e-3f);
}

glm::vec2 WindowToDisplay(glm::vec2 windowPoint, glm::vec2 windowSize, glm::vec2 displaySize) {
    // Keeps a zero-sized window from dividing by zero.
    const glm::vec2 size = glm::max(windowSize, glm::vec2(1.0f));
    return {windowPoint.x * displaySize.x / size.x,
            displaySize.y - windowPoint.y * displaySize.y / size.y};
}

glm::vec2 DisplayToWindow(glm::vec2 displayPoint, glm::vec2 windowSize, glm::vec2 displaySize) {
    const glm::vec2 display = glm::max(displaySize, glm::vec2(1.0f));
    return {displayPoint.x * windowSize.x / display.x,
            (display.y - displayPoint.y) * windowSize.y / display.y};
}

}  // namespace window
