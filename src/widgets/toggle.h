// A check box: an on/off state that raises OnValueChanged whenever it changes, from code or from a
// click while interactable. An optional check-mark image is drawn only while the box is on.
#pragma once

#include "core/event.h"
#include "core/object.h"
#include "widgets/ui_selectable.h"

namespace platform {

class Image;

class Toggle : public UiSelectable {
  public:
    // ---- State ----
    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the state changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Raised with the new state after it changed.
    Event<bool> OnValueChanged;

    // ---- Drawing ----
    // The image enabled while on and disabled while off (nullptr: none).
    void SetCheckmark(Image* checkmark);

  protected:
    void OnPointerClick(const UiPointer& pointer) override;

  private:
    void UpdateCheckmark();

    bool _isOn = false;
    Ref<Image> _checkmark;
};

}  // namespace platform
