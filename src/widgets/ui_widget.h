// The base of every user-interface widget: a component drawn (and perhaps hit) in the rectangle
// of its object. Widgets draw in hierarchy order, depth first; later ones draw on top.
#pragma once

#include "core/component.h"
#include "widgets/ui_rect.h"

namespace platform {

class UiWidget : public Component {
  public:
    // The rectangle on this widget's object, or nullptr when it has none (then it is never hit).
    UiRect* Rect() const;
    // True when a press on its rectangle stops here instead of reaching widgets drawn beneath.
    virtual bool IsHitTarget() const { return false; }
};

}  // namespace platform
