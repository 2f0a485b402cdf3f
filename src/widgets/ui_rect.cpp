/*
 * Resolves a rectangle to display pixels by recursing through the nearest ancestor rectangles up
 * to the display. Nothing is cached, so each query walks the chain again.
 */
#include "widgets/ui_rect.h"

#include "core/engine_core.h"

namespace platform {

PixelRect UiRect::ScreenRect() const {
    const PixelRect parent = ParentScreenRect();
    const glm::vec2 anchorLow = parent.min + _anchorMin * parent.Size();
    const glm::vec2 anchorHigh = parent.min + _anchorMax * parent.Size();
    // With both anchors at 0.5 in a parent 800 wide, the anchor box is the single point 400; a
    // sizeDelta of 100 and a centred pivot then give 350 to 450.
    const glm::vec2 size = anchorHigh - anchorLow + _sizeDelta;
    const glm::vec2 pivotPoint = anchorLow + _pivot * (anchorHigh - anchorLow) + _anchoredPosition;
    const glm::vec2 min = pivotPoint - _pivot * size;
    return {min, min + size};
}

void UiRect::SetWidth(float width) {
    // Anchors 0 and 1 in a parent 800 wide turn a width of 700 into a delta of -100.
    _sizeDelta.x = width - (_anchorMax.x - _anchorMin.x) * ParentScreenRect().Width();
}

void UiRect::SetHeight(float height) {
    _sizeDelta.y = height - (_anchorMax.y - _anchorMin.y) * ParentScreenRect().Height();
}

UiRect* UiRect::ParentRect() const {
    for (const Transform* at = transform().Parent(); at != nullptr; at = at->Parent()) {
        if (auto* rect = at->gameObject().GetComponent<UiRect>()) {
            return rect;
        }
    }
    return nullptr;
}

PixelRect UiRect::ParentScreenRect() const {
    if (const UiRect* parent = ParentRect()) {
        return parent->ScreenRect();
    }
    return {{0.0f, 0.0f}, engineCore().GetDisplay().Size()};
}

}  // namespace platform
