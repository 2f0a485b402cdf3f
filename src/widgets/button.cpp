#include "widgets/button.h"

namespace platform {

void Button::OnPointerClick(const UiPointer& /*pointer*/) {
    OnClick.Raise();
}

}  // namespace platform
