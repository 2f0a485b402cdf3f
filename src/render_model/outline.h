// An outline drawn around the renderers of its object and its descendants, in one colour where
// they are hidden behind other geometry (a fish under the ice) and another where they are in
// view. Switched on and off with the component's enabled flag.
#pragma once

#include <glm/vec4.hpp>

#include "core/component.h"
#include "core/shared_copy.h"

namespace platform {

class Outline : public Component {
  public:
    // What an outline looks like. Outlines that look alike share one copy of it (a field of fish
    // of a few tints holds a few), and a change gives the outline the copy of its new look.
    struct Look {
        // Red, green, blue, alpha; an alpha of 0 draws nothing there. [Limit: 0 to 1 each]
        glm::vec4 hiddenColor{1.0f};
        glm::vec4 visibleColor{1.0f};
        // [Units: pixels; Limit: >= 0]
        float width = 2.0f;

        friend bool operator==(const Look&, const Look&) = default;
    };

    glm::vec4 HiddenColor() const { return _look->hiddenColor; }
    glm::vec4 VisibleColor() const { return _look->visibleColor; }
    float Width() const { return _look->width; }
    void SetHiddenColor(glm::vec4 color);
    void SetVisibleColor(glm::vec4 color);
    void SetWidth(float width);

  private:
    void SetLook(const Look& look);

    SharedCopy<Look> _look{Look{}};  // never empty
};

}  // namespace platform
