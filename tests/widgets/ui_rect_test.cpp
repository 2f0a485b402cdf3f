// Rectangle layout through anchors, pivots and parents up to the display, and the grid layout's
// placement of its children.
#include <gtest/gtest.h>

#include "ui_fixture.h"
#include "widgets/grid_layout.h"

namespace {

using platform::GridLayout;
using platform::PixelRect;
using platform::UiRect;

// Each edge is compared with a tolerance of a few units in the last place, since fractional
// anchors such as 0.1f do not multiply out exactly.
void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_FLOAT_EQ(actual.min.x, expected.min.x);
    EXPECT_FLOAT_EQ(actual.min.y, expected.min.y);
    EXPECT_FLOAT_EQ(actual.max.x, expected.max.x);
    EXPECT_FLOAT_EQ(actual.max.y, expected.max.y);
}

class UiRectTest : public UiTest {
  protected:
    // Runs after the base class is constructed, so the engine must already exist by then. The
    // rectangles expected below are worked out from this 1000 x 2000 display, with y growing
    // upwards.
    UiRectTest() { engine->GetDisplay().SetSize(1000, 2000); }
    UiRect& Rect(const char* name, platform::GameObject* parent = nullptr) {
        return Create(name, parent != nullptr ? &parent->transform() : nullptr)
            .AddComponent<UiRect>();
    }
};

TEST_F(UiRectTest, RectangleFollowsAnchorsPivotPositionAndSize) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        PixelRect expected;
    };
    // The size is the anchor box plus sizeDelta, and the pivot point lands at its fraction of the
    // anchor box plus the position. For the corner pivot, the anchor point (500,1000) moved by
    // (10,-20) gives (510,980); pivot (0,1) makes that the top left of a 200 x 100 rectangle,
    // hence (510,880)-(710,980).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {{400, 950}, {600, 1050}}},
        {"pivot at a corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {10, -20},
         {200, 100},
         {{510, 880}, {710, 980}}},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-50, -50},
         {100, 100},
         {{850, 1850}, {950, 1950}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {{50, 100}, {950, 1900}}},
        {"bottom strip", {0, 0}, {1, 0.1f}, {0.5f, 0}, {0, 20}, {0, 0}, {{0, 20}, {1000, 220}}},
    };
    // The rectangles of earlier cases stay in the scene; each is a root laid out against the
    // display, so they do not affect one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect& rect = Rect(c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.ScreenRect(), c.expected);
    }
}

TEST_F(UiRectTest, ChildIsLaidOutInItsNearestAncestorRectangle) {
    UiRect& panel = Rect("panel");
    panel.SetAnchors({0, 0}, {0.5f, 0.5f});  // the bottom left quarter: (0,0)-(500,1000)
    panel.SetSizeDelta({0, 0});
    // An object without a rectangle in between does not count.
    auto& holder = Create("holder", &panel.transform());
    auto& child = Create("child", &holder.transform()).AddComponent<UiRect>();
    child.SetAnchors({0.5f, 0}, {1, 1});
    // The anchor box is (250,0)-(500,1000) inside the panel. Taking 20 off each dimension around
    // the centred pivot moves every edge in by 10.
    child.SetSizeDelta({-20, -20});
    EXPECT_EQ(child.ParentRect(), &panel);
    ExpectRect(child.ScreenRect(), {{260, 10}, {490, 990}});
    // Moving the parent moves the child.
    panel.SetAnchoredPosition({100, 0});
    // No frame is stepped after the move, so the rectangle has to be worked out from the parent's
    // current state when asked for.
    ExpectRect(child.ScreenRect(), {{360, 10}, {590, 990}});
}

TEST_F(UiRectTest, SetWidthAndHeightGiveThatSizeForTheCurrentAnchors) {
    UiRect& fixed = Rect("fixed");
    fixed.SetWidth(300);
    fixed.SetHeight(40);
    EXPECT_EQ(fixed.Size(), glm::vec2(300, 40));
    UiRect& stretched = Rect("stretched");
    // Anchors come first because the setters store a difference from the anchor box: 300 - 500 =
    // -200 and 2100 - 2000 = 100. Changing the anchors afterwards would change the resulting size.
    stretched.SetAnchors({0.25f, 0}, {0.75f, 1});  // anchor box 500 x 2000
    stretched.SetWidth(300);
    stretched.SetHeight(2100);
    EXPECT_EQ(stretched.SizeDelta(), glm::vec2(-200, 100));
    EXPECT_EQ(stretched.Size(), glm::vec2(300, 2100));
}

TEST_F(UiRectTest, ContainsIncludesTheEdges) {
    UiRect& rect = Rect("rect");
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({100, 50});
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_TRUE(rect.Contains({100, 50}));
    // Half a pixel past an edge is already outside, while the edges themselves count on both the
    // minimum and the maximum side.
    EXPECT_FALSE(rect.Contains({100.5f, 25}));
    EXPECT_FALSE(rect.Contains({50, -0.5f}));
}

TEST_F(UiRectTest, RootRectangleIsTheDisplayAndKeepsItsLastRealSize) {
    UiRect& full = Rect("full");
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
    // A zero size is not taken over, so layout goes on with the 1000 x 2000 set by the fixture
    // instead of collapsing.
    engine->GetDisplay().SetSize(0, 0);  // a minimised window
    ExpectRect(full.ScreenRect(), {{0, 0}, {1000, 2000}});
    engine->GetDisplay().SetSize(720, 1280);
    ExpectRect(full.ScreenRect(), {{0, 0}, {720, 1280}});
}

// ---- Grid layout ----------------------------------------------------------------------------

class GridLayoutTest : public UiRectTest {
  protected:
    // A grid whose rectangle is (0,0)-(width,600).
    GridLayout& Grid(float width) {
        auto& object = Place("grid", {{0, 0}, {width, 600}});
        auto& grid = object.AddComponent<GridLayout>();
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 5});
        // The order is left, right, top, bottom. All four values differ, so mixing up two sides
        // shifts a cell or changes the content size.
        grid.SetPadding({20, 30, 40, 60});
        return grid;
    }
    UiRect& Cell(GridLayout& grid, const char* name) { return Rect(name, &grid.gameObject()); }
};

TEST_F(GridLayoutTest, PlacesChildrenRowByRowFromTheTopLeftInsideThePadding) {
    // Inside the padding 410 - 20 - 30 = 360 px: three cells of 100 with two gaps of 10 fit.
    GridLayout& grid = Grid(410);
    std::vector<UiRect*> cells;
    for (const char* name : {"a", "b", "c", "d"}) {
        cells.push_back(&Cell(grid, name));
    }
    cells[1]->SetPivot({0, 1});  // the pivot does not change where the cell lands
    // Called directly, so the placement is checked without stepping a frame.
    grid.Layout();
    // The first row's top is 600 - 40 = 560 and its bottom 50 lower. Columns start 100 + 10 apart
    // at 20, 130 and 240, and the second row's top is 560 - 50 - 5 = 505.
    ExpectRect(cells[0]->ScreenRect(), {{20, 510}, {120, 560}});
    ExpectRect(cells[1]->ScreenRect(), {{130, 510}, {230, 560}});
    ExpectRect(cells[2]->ScreenRect(), {{240, 510}, {340, 560}});
    ExpectRect(cells[3]->ScreenRect(), {{20, 455}, {120, 505}});
    // Three columns take 3 * 100 + 2 * 10 = 320 and two rows 2 * 50 + 5 = 105, with the padding
    // added on both axes.
    EXPECT_EQ(grid.ContentSize(), glm::vec2(20 + 30 + 320, 40 + 60 + 105));
}

TEST_F(GridLayoutTest, FixedColumnCountAndInactiveChildren) {
    GridLayout& grid = Grid(1000);
    // Eight columns would fit in this width, so c wrapping to a second row shows that the fixed
    // count wins.
    grid.SetColumnCount(2);
    UiRect& a = Cell(grid, "a");
    UiRect& hidden = Cell(grid, "hidden");
    UiRect& b = Cell(grid, "b");
    UiRect& c = Cell(grid, "c");
    // An inactive child takes up no slot: b moves into the second column and c starts the next
    // row.
    hidden.gameObject().SetActive(false);
    grid.Layout();
    ExpectRect(a.ScreenRect(), {{20, 510}, {120, 560}});
    ExpectRect(b.ScreenRect(), {{130, 510}, {230, 560}});
    ExpectRect(c.ScreenRect(), {{20, 455}, {120, 505}});
}

TEST_F(GridLayoutTest, NarrowGridStillHasOneColumn) {
    // Only 60 - 20 - 30 = 10 px remain inside the padding, less than one cell. The column count is
    // held at one, so the cells stack and overflow the width.
    GridLayout& grid = Grid(60);
    UiRect& a = Cell(grid, "a");
    UiRect& b = Cell(grid, "b");
    grid.Layout();
    EXPECT_FLOAT_EQ(a.ScreenRect().min.x, 20);
    EXPECT_FLOAT_EQ(b.ScreenRect().min.x, 20);
    EXPECT_FLOAT_EQ(b.ScreenRect().max.y, 505);
}

TEST_F(GridLayoutTest, ChildrenAddedOrRemovedAreLaidOutByTheNextFrame) {
    GridLayout& grid = Grid(1000);
    UiRect& first = Cell(grid, "first");
    Step();
    UiRect& second = Cell(grid, "second");
    Step();
    EXPECT_FLOAT_EQ(second.ScreenRect().min.x, 130);
    // The reference to first must not be used from here on. Once the object is gone, second moves
    // up into the first column.
    scene().Destroy(first.gameObject());
    Step(2);
    EXPECT_FLOAT_EQ(second.ScreenRect().min.x, 20);
}

TEST_F(GridLayoutTest, GridWithoutARectangleSaysSoOnce) {
    auto& grid = Create("bare grid").AddComponent<GridLayout>();
    // Three frames and the direct call below give four chances to complain, yet one message is
    // expected in total.
    Step(3);
    grid.Layout();
    int messages = 0;
    for (const auto& entry : engine->Errors().Entries()) {
        // Only entries that name the object are counted, so the message has to contain the
        // object's name.
        messages += entry.message.find("bare grid") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(messages, 1);
}

}  // namespace
