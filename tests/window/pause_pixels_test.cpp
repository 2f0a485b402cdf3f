// The pause panel drawn: a dim layer darkens the whole game around the panel, the panel shows its
// title and rows, and turning a switch changes the look of its row only.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "render_fixture.h"
#include "sim/scene_lookup.h"
#include "ui/pause_menu.h"
#include "widgets/text_label.h"

namespace {

float Brightness(glm::vec4 color) {
    return (color.r + color.g + color.b) / 3.0f;
}

class PausePanelRenderTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Run(kQuietLake + std::string("start\ntap 540 960\ntap 540 960\nwait 2\n"));
        StopTheSnow();  // it falls on between the frames compared
        game = Draw();
        Run("click PauseButton\n");
        ASSERT_TRUE(PauseMenu::Instance()->IsOpen());
    }

    std::optional<DrawnFrame> game;
};

TEST_F(PausePanelRenderTest, TheDimLayerDarkensTheGameAroundThePanel) {
    const DrawnFrame paused = Draw();
    const platform::PixelRect panel = RectOf("Panel");
    // Points around the panel: above, below and beside it, over ice, sky and the HUD.
    const glm::vec2 around[] = {
        {540.0f, 1800.0f}, {540.0f, 120.0f}, {50.0f, 960.0f}, {1030.0f, 960.0f}, {95.0f, 1785.0f}};
    for (const glm::vec2 point : around) {
        ASSERT_FALSE(panel.Contains(point));
        const float before = Brightness(game->At(point));
        EXPECT_LT(Brightness(paused.At(point)), before * 0.6f)
            << "at " << point.x << ", " << point.y;
    }
    // The frame stays as it is while paused: the game under it stands still.
    Run("frames 5\n");
    EXPECT_EQ(Draw().CountDifferent(paused, 0.02f), 0);
}

TEST_F(PausePanelRenderTest, ThePanelShowsItsTitleAndASwitchChangesOnlyItsRow) {
    const DrawnFrame shown = Draw();
    platform::TextLabel* title = nullptr;
    ForEachObject(sim().GetEngine().GetScene(), [&](platform::GameObject& object) {
        const platform::Transform* parent = object.transform().Parent();
        if (parent != nullptr && parent->gameObject().Name() == "Title") {
            title = object.GetComponent<platform::TextLabel>();
        }
    });
    ASSERT_NE(title, nullptr);
    title->SetText("");
    EXPECT_GT(Draw().CountDifferent(shown, 0.1f), 100) << "the title's glyphs";
    title->SetText("Paused");

    const platform::PixelRect row = RectOf("MusicSwitch");
    Run("click MusicSwitch\n");
    const DrawnFrame switched = Draw();
    EXPECT_GT(switched.CountDifferent(shown, 0.1f), 20) << "the row shows the new state";
    EXPECT_EQ(switched.CountDifferentOutside(shown, row, 0.02f), 0) << "nothing else changed";
}

}  // namespace
