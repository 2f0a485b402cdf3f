/*
 * Holds the on/off state and mirrors it onto the check-mark image. A click goes through SetIsOn,
 * so the image is already updated when the handlers of OnValueChanged run.
 */
#include "widgets/toggle.h"

#include "widgets/image.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    UpdateCheckmark();
}

void Toggle::SetCheckmark(Image* checkmark) {
    _checkmark = checkmark;
    UpdateCheckmark();
}

void Toggle::OnPointerClick(const UiPointer& /*pointer*/) {
    SetIsOn(!_isOn);
}

void Toggle::UpdateCheckmark() {
    if (Image* checkmark = _checkmark.Get()) {
        checkmark->SetEnabled(_isOn);
    }
}

}  // namespace platform
