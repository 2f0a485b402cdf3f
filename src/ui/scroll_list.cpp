/*
 * Scrolls a column of rows by dragging and disables the widgets of rows not fully in the viewport.
 * Drags and outside callers all go through SetOffset, which clamps the offset and moves the
 * content. The late update applies the same offset again, to follow changes in content or viewport
 * size, and only then decides which rows are in view, since that depends on where the content
 * lies.
 */
#include "ui/scroll_list.h"

#include <algorithm>

#include "core/game_object.h"
#include "core/transform.h"
#include "widgets/ui_widget.h"

namespace {

// Rounding allowed on a row's edges against the viewport's. [Units: display units]
constexpr float kEdgeTolerance = 0.5f;

}  // namespace

void ScrollList::SetOffset(float offset) {
    _offset = std::clamp(offset, 0.0f, MaxOffset());
    if (content) {
        if (auto* rect = content->gameObject().GetComponent<platform::UiRect>()) {
            rect->SetAnchoredPosition({0.0f, _offset});
        }
    }
}

float ScrollList::MaxOffset() const {
    const platform::UiRect* viewport = Rect();
    if (!content || viewport == nullptr) {
        return 0.0f;
    }
    // Content 900 high in a viewport of 600 can move 300; content of 400 gives 0, not -200, which
    // also keeps the upper bound of SetOffset's clamp from falling below its lower one.
    return std::max(0.0f, content->ContentSize().y - viewport->ScreenRect().Height());
}

void ScrollList::OnPointerDown(const platform::UiPointer& /*pointer*/) {
    _offsetAtPress = _offset;
}

void ScrollList::OnPointerDrag(const platform::UiPointer& pointer) {
    // Measured from the press, not added up per event: an offset of 20 at the press and a finger
    // moved from y 300 to 340 give 60.
    SetOffset(_offsetAtPress + pointer.position.y - pointer.pressPosition.y);
}

void ScrollList::OnLateUpdate() {
    SetOffset(_offset);
    ShowRowsInView();
}

void ScrollList::ShowRowsInView() {
    const platform::UiRect* viewport = Rect();
    if (!content || viewport == nullptr) {
        return;
    }
    const platform::PixelRect view = viewport->ScreenRect();
    for (const platform::Transform* row : content->transform().Children()) {
        const auto* rect = row->gameObject().GetComponent<platform::UiRect>();
        if (rect == nullptr) {
            continue;
        }
        const platform::PixelRect box = rect->ScreenRect();
        // A row 0.4 beyond an edge still counts as in view, one 0.6 beyond it does not.
        const bool inView =
            box.min.y >= view.min.y - kEdgeTolerance && box.max.y <= view.max.y + kEdgeTolerance;
        // Starts at the row's children, so a widget on the row object itself is not switched.
        for (const platform::Transform* part : row->Children()) {
            for (platform::UiWidget* widget :
                 part->gameObject().GetComponentsInChildren<platform::UiWidget>(true)) {
                if (widget->Enabled() != inView) {
                    widget->SetEnabled(inView);
                }
            }
        }
    }
}
