// The scrolling list: a drag on the viewport moves the rows within the content's limits, a drag
// that starts on a control of a row leaves the list where it is, and only rows wholly in view
// show their widgets.
#include <gtest/gtest.h>

#include "ui/scroll_list.h"
#include "ui_scene_fixture.h"
#include "widgets/grid_layout.h"
#include "widgets/slider.h"
#include "widgets/text_label.h"

namespace {

// Drives a scrolling list through queued pointer input and checks how far it moves and which rows
// it shows. SetUp builds ten rows of 200 units in a viewport of 1000, so the content is 2000 high
// and the offset can run from 0 to 1000. Drag plays one gesture frame by frame, after which the
// tests read the offset and RowsShown.
constexpr float kRowHeight = 200.0f;
constexpr int kRows = 10;
// The viewport: 1000 units of the display's height, from y = 400 up.
constexpr float kViewportBottom = 400.0f;
constexpr float kViewportHeight = 1000.0f;

class ScrollListTest : public UiSceneTest {
  protected:
    void SetUp() override {
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& viewport = Create("Viewport");
        auto& rect = viewport.AddComponent<platform::UiRect>();
        // Anchored to the bottom edge and stretched across the width, so the size delta's y is the
        // height itself and the anchored position's y is the lower edge. The viewport covers y
        // from 400 to 1400.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetSizeDelta({0.0f, kViewportHeight});
        rect.SetAnchoredPosition({0.0f, kViewportBottom});
        platform::GameObject& content = Create("Content", &viewport.transform());
        auto& contentRect = content.AddComponent<platform::UiRect>();
        contentRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        contentRect.SetSizeDelta({0.0f, 0.0f});
        auto& grid = content.AddComponent<platform::GridLayout>();
        grid.SetColumnCount(1);
        grid.SetCellSize({1000.0f, kRowHeight});
        for (int i = 0; i < kRows; ++i) {
            platform::GameObject& row = Create("Row", &content.transform());
            row.AddComponent<platform::UiRect>();
            // The title must remain the row's first child, because RowsShown looks it up by index
            // 0.
            platform::GameObject& title = Create("Title", &row.transform());
            title.AddComponent<platform::UiRect>();
            title.AddComponent<platform::TextLabel>();
            platform::GameObject& control = Create("Slider", &row.transform());
            auto& controlRect = control.AddComponent<platform::UiRect>();
            // The control fills the lower half of the row, 100 of its 200 units, and leaves the
            // upper half free for drags that should scroll.
            controlRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
            controlRect.SetSizeDelta({0.0f, 0.0f});
            control.AddComponent<platform::Slider>();
            rows.push_back(&row);
        }
        list = &viewport.AddComponent<ScrollList>();
        list->content = &grid;
    }
    // A positive distance drags upwards and raises the offset. The move is made in two halves with
    // a Step after each event, so that press, moves and release are handled in separate frames.
    void Drag(glm::vec2 from, float up) {
        engine->GetInput().QueuePointerDown(0, from);
        Step();
        engine->GetInput().QueuePointerMove(0, from + glm::vec2(0.0f, up * 0.5f));
        Step();
        engine->GetInput().QueuePointerMove(0, from + glm::vec2(0.0f, up));
        Step();
        engine->GetInput().QueuePointerUp(0, from + glm::vec2(0.0f, up));
        Step();
    }
    // Which rows show their parts.
    std::vector<int> RowsShown() const {
        std::vector<int> shown;
        for (int i = 0; i < kRows; ++i) {
            const platform::GameObject& row = *rows[static_cast<std::size_t>(i)];
            const auto* title =
                row.transform().GetChild(0).gameObject().GetComponent<platform::TextLabel>();
            // A row out of view has its title disabled while its object stays active. The test of
            // ActiveSelf leaves out rows that a test has switched off itself.
            if (row.ActiveSelf() && title->Enabled()) {
                shown.push_back(i);
            }
        }
        return shown;
    }
    // A point of the viewport over a row's title, off its control.
    static glm::vec2 OnATitle() { return {500.0f, kViewportBottom + kViewportHeight - 50.0f}; }

    std::vector<platform::GameObject*> rows;
    ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, DragsWithinTheContentsLimits) {
    Step();
    // 10 * 200 - 1000 = 1000 units of content lie outside the viewport.
    EXPECT_FLOAT_EQ(list->MaxOffset(), kRows * kRowHeight - kViewportHeight);
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2, 3, 4}));

    // At offset 300 the view covers 300 to 1300 of the content. Row 1 spans 200 to 400 and row 6
    // spans 1200 to 1400, so only rows 2 to 5 are whole.
    Drag(OnATitle(), 300.0f);
    EXPECT_FLOAT_EQ(list->Offset(), 300.0f);
    // Rows 1 and 6 are cut by the viewport's edges: hidden.
    EXPECT_EQ(RowsShown(), (std::vector<int>{2, 3, 4, 5}));

    // 300 + 5000 goes far past the end, so the offset stops at 1000 and the last five rows fill
    // the view exactly.
    Drag(OnATitle(), 5000.0f);
    EXPECT_FLOAT_EQ(list->Offset(), list->MaxOffset());
    EXPECT_EQ(RowsShown(), (std::vector<int>{5, 6, 7, 8, 9}));

    Drag(OnATitle(), -5000.0f);
    EXPECT_FLOAT_EQ(list->Offset(), 0.0f);
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ScrollListTest, ADragOnARowsControlDoesNotScroll) {
    Step();
    // The press lands at y = 400 + 1000 - 200 + 20 = 1220, which is 20 units above the lower edge
    // of row 0 and so on its slider.
    Drag({500.0f, kViewportBottom + kViewportHeight - kRowHeight + 20.0f}, 300.0f);
    EXPECT_FLOAT_EQ(list->Offset(), 0.0f);
}

TEST_F(ScrollListTest, ContentThatFitsDoesNotScroll) {
    for (int i = 3; i < kRows; ++i) {
        // Rows switched off take no room in the content, which shrinks to 3 * 200 = 600 units.
        rows[static_cast<std::size_t>(i)]->SetActive(false);
    }
    Step();
    Drag(OnATitle(), 300.0f);
    // 600 - 1000 would be -400, so the limit must stop at zero or the list could be dragged the
    // wrong way.
    EXPECT_FLOAT_EQ(list->MaxOffset(), 0.0f);
    EXPECT_FLOAT_EQ(list->Offset(), 0.0f);
    EXPECT_EQ(RowsShown(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
