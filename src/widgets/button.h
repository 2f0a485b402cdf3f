// A push button: raises OnClick when a pointer goes down and lifts again on it while it is
// interactable. Its look comes from widgets on the same object (an image, a label child).
#pragma once

#include "core/event.h"
#include "widgets/ui_selectable.h"

namespace platform {

class Button : public UiSelectable {
  public:
    // Raised on each click, after the pointer lifted.
    Event<> OnClick;

  protected:
    void OnPointerClick(const UiPointer& pointer) override;
};

}  // namespace platform
