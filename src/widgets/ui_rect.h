// The rectangle of a user-interface object: anchors in its parent's rectangle, a pivot, a position
// and a size, giving a rectangle in display pixels. Widgets on the object (and child rectangles)
// are laid out in it; the root rectangle is the whole display.
//
// Layout: the anchor box spans from anchorMin to anchorMax as fractions of the parent rectangle;
// the rectangle is the anchor box grown by sizeDelta, and its pivot point sits at the pivot's
// place in the anchor box moved by anchoredPosition. The object's Transform is not used: scale
// and rotation belong to drawing, not to layout or hit testing.
#pragma once

#include <glm/vec2.hpp>

#include "core/component.h"

namespace platform {

// An axis-aligned rectangle in display pixels, origin at the bottom left, y up.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges included.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

class UiRect : public Component {
  public:
    // ---- Placement in the parent rectangle ----
    // Anchor corners as fractions of the parent rectangle. [Limit: 0..1, min <= max per axis]
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    // The point the rectangle is placed and sized by, as a fraction of it. [Limit: 0..1]
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    // Offset of the pivot from its place in the anchor box. [Units: pixels]
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    // Size beyond the anchor box (the whole size when both anchors coincide). [Units: pixels]
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 delta) { _sizeDelta = delta; }

    // ---- Computed rectangle ----
    // The rectangle in display pixels, through the parent rectangles up to the display.
    PixelRect ScreenRect() const;
    // Width and height of ScreenRect. [Units: pixels]
    glm::vec2 Size() const { return ScreenRect().Size(); }
    // Set the size on one axis for the current anchors and parent size. [Units: pixels]
    void SetWidth(float width);
    void SetHeight(float height);
    bool Contains(glm::vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

    // The rectangle of the nearest ancestor object that has one; nullptr under the display.
    UiRect* ParentRect() const;
    // The rectangle this one is laid out in: the parent's, or the whole display.
    PixelRect ParentScreenRect() const;

  private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace platform
