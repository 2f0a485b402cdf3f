/*
 * Looks the rectangle up on the widget's object at each call.
 */
#include "widgets/ui_widget.h"

#include "core/game_object.h"

namespace platform {

UiRect* UiWidget::Rect() const {
    return gameObject().GetComponent<UiRect>();
}

}  // namespace platform
