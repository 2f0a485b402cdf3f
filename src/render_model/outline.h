// An outline drawn around the renderers of its object and its descendants, in one colour where
// they are hidden behind other geometry (a fish under the ice) and another where they are in
// view. Switched on and off with the component's enabled flag.
#pragma once

#include <glm/vec4.hpp>

#include "core/component.h"

namespace platform {

class Outline : public Component {
  public:
    // Red, green, blue, alpha; an alpha of 0 draws nothing there. [Limit: 0 to 1 each]
    glm::vec4 hiddenColor{1.0f};
    glm::vec4 visibleColor{1.0f};
    // [Units: pixels; Limit: >= 0]
    float width = 2.0f;
};

}  // namespace platform
