/*
 * Looks up a widget's UiRect on its own object at each call.
 */
#include "platform/ui_widget.h"

#include "platform/game_object.h"

namespace platform {

UiRect* UiWidget::Rect() const {
    return gameObject().GetComponent<UiRect>();
}

}  // namespace platform
