/*
 * Places each active child that has a UiRect by its index: the remainder by the column count gives
 * the column, the quotient the row. Layout and ContentSize share CellRects and Columns, so they
 * agree on which children count and how many go in a row. Columns must stay at least 1, because
 * both divide by it.
 */
#include "widgets/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/engine_core.h"
#include "widgets/ui_rect.h"

namespace platform {

namespace {

// Rectangles of the active children, in child order.
std::vector<UiRect*> CellRects(const Transform& grid) {
    std::vector<UiRect*> cells;
    for (const Transform* child : grid.Children()) {
        if (!child->gameObject().ActiveSelf()) {
            continue;
        }
        if (auto* rect = child->gameObject().GetComponent<UiRect>()) {
            cells.push_back(rect);
        }
    }
    return cells;
}

}  // namespace

void GridLayout::Layout() {
    const UiRect* own = gameObject().GetComponent<UiRect>();
    if (own == nullptr) {
        // The flag turns true on the first failure and is not reset, so a layout that runs in
        // every late update logs this once.
        if (!std::exchange(_reportedMissingRect, true)) {
            engineCore().Errors().Log("grid layout on '" + gameObject().Name() +
                                      "' has no UiRect to lay its children out in");
        }
        return;
    }
    const std::vector<UiRect*> cells = CellRects(transform());
    const int columns = Columns(own->ScreenRect().Width());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) % columns);
        const auto row = static_cast<float>(static_cast<int>(i) / columns);
        UiRect& cell = *cells[i];
        const glm::vec2 pivot = cell.Pivot();
        // Anchored at the grid's top left corner; y runs downwards from there.
        cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell.SetSizeDelta(_cellSize);
        // The pivot terms move from the cell's corner to its pivot. With 3 columns, index 4 is
        // column 1, row 1; for cells of 100, spacing 10, no padding and a centred pivot it lands
        // at (160, -160).
        cell.SetAnchoredPosition(
            {_padding.left + column * (_cellSize.x + _spacing.x) + pivot.x * _cellSize.x,
             -(_padding.top + row * (_cellSize.y + _spacing.y)) - (1.0f - pivot.y) * _cellSize.y});
    }
}

glm::vec2 GridLayout::ContentSize() const {
    const UiRect* own = gameObject().GetComponent<UiRect>();
    const auto count = static_cast<int>(CellRects(transform()).size());
    glm::vec2 size{_padding.left + _padding.right, _padding.top + _padding.bottom};
    if (count == 0) {
        return size;
    }
    // With fewer cells than fit in a row, only the filled columns count.
    const int columns = std::min(count, Columns(own != nullptr ? own->ScreenRect().Width() : 0.0f));
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    size.x +=
        static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x;
    size.y += static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y;
    return size;
}

int GridLayout::Columns(float width) const {
    if (_columnCount > 0) {
        return _columnCount;
    }
    const float step = _cellSize.x + _spacing.x;
    // Without a positive step the division below has no meaning, so all cells share one row.
    if (step <= 0.0f) {
        return std::max(1, static_cast<int>(CellRects(transform()).size()));
    }
    // The last cell needs no spacing after it; a small tolerance absorbs rounding of exact fits.
    const float available = width - _padding.left - _padding.right + _spacing.x;
    // Without padding, a width of 320, cells of 100 and spacing 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor(available / step + 1e-4f)));
}

}  // namespace platform
