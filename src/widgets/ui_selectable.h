// The base of widgets that react to the pointer (button, slider, check box, text input). The event
// system (ui_event_system.h) sends them the presses that land on them; a press on a widget that is
// not interactive (an image, a label) goes to the nearest selectable on its object or above it.
#pragma once

#include <glm/vec2.hpp>

#include "widgets/ui_widget.h"

namespace platform {

// A pointer acting on a widget. Positions in display pixels, origin at the bottom left, y up.
struct UiPointer {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // where it is now
    glm::vec2 pressPosition{0.0f};  // where it went down
};

class UiSelectable : public UiWidget {
  public:
    // ---- Interaction ----
    // A selectable that is not interactable still catches presses on it but ignores them.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    bool IsHitTarget() const override { return true; }

  protected:
    friend class UiEventSystem;

    // Pointer callbacks, only while interactable, active and enabled.
    // A pointer went down on the widget; it now belongs to the widget until it lifts.
    virtual void OnPointerDown(const UiPointer& /*pointer*/) {}
    // The pointer that went down on the widget moved.
    virtual void OnPointerDrag(const UiPointer& /*pointer*/) {}
    // That pointer lifted over the widget (a click).
    virtual void OnPointerClick(const UiPointer& /*pointer*/) {}

  private:
    bool _interactable = true;
};

}  // namespace platform
