// A grid layout: places the rectangles of its object's active children in cells of one size, in
// child order, row by row from the top left, within the padding of its own rectangle. It lays out
// in every late update and on demand (Layout).
#pragma once

#include <glm/vec2.hpp>

#include "core/component.h"

namespace platform {

// Space kept free inside a rectangle's edges. [Units: pixels]
struct UiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class GridLayout : public Component {
  public:
    // ---- Cells ----
    // [Units: pixels] [Limit: >= 0]
    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    // Gap between neighbouring cells. [Units: pixels] [Limit: >= 0]
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
    const UiPadding& Padding() const { return _padding; }
    void SetPadding(UiPadding padding) { _padding = padding; }
    // Cells per row. [Limit: >= 0; 0: as many as fit across the rectangle inside the padding,
    // at least one]
    int ColumnCount() const { return _columnCount; }
    void SetColumnCount(int columns) { _columnCount = columns < 0 ? 0 : columns; }

    // ---- Layout ----
    // Places the children now. Children without a rectangle are skipped.
    void Layout();
    // The size the laid-out cells take with the padding. [Units: pixels]
    glm::vec2 ContentSize() const;

  protected:
    void OnLateUpdate() override { Layout(); }

  private:
    // Cells per row for a rectangle `width` pixels wide.
    int Columns(float width) const;

    glm::vec2 _cellSize{100.0f};
    glm::vec2 _spacing{0.0f};
    UiPadding _padding;
    int _columnCount = 0;
    bool _reportedMissingRect = false;
};

}  // namespace platform
