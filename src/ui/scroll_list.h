// A list that scrolls by dragging: on the viewport's object, it moves the content's rectangle up
// and down with a finger that goes down on the viewport (not on a control of the list), no further
// than the content's height allows, and shows only the rows that lie wholly in the viewport (the
// widgets of the others are disabled: neither drawn nor hit, but still there for tools), so that
// nothing is drawn over what lies around it.
#pragma once

#include "core/object.h"
#include "widgets/grid_layout.h"
#include "widgets/ui_rect.h"
#include "widgets/ui_selectable.h"

class ScrollList : public platform::UiSelectable {
  public:
    // ---- Set in the scene ----
    // The content: a rectangle covering the viewport, its rows laid out by the grid from its top.
    platform::Ref<platform::GridLayout> content;

    // How far the content is moved up. [Units: display units] [Limit: 0 to MaxOffset()]
    float Offset() const { return _offset; }
    void SetOffset(float offset);
    // How much of the content's height the viewport does not show. [Units: display units]
    float MaxOffset() const;

  protected:
    void OnPointerDown(const platform::UiPointer& pointer) override;
    void OnPointerDrag(const platform::UiPointer& pointer) override;
    // Keeps the offset in its limits (the content may have changed) and shows the rows in view.
    void OnLateUpdate() override;

  private:
    void ShowRowsInView();

    float _offset = 0.0f;
    float _offsetAtPress = 0.0f;
};
