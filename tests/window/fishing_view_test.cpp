// The fishing view frames the attempt: the line from the pole's tip to the hook is drawn inside
// the frame, and the hole shows its water there too.
#include <gtest/gtest.h>

#include <algorithm>

#include "player/fishing_pole.h"
#include "render_fixture.h"
#include "render_model/line_renderer.h"
#include "sim/scene_lookup.h"

namespace {

// The reference screen the game lays itself out on. [Units: display units]
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
// Where the hole is cut: in front of the character. [Units: world units]
constexpr glm::vec3 kHoleCentre{0.0f, 0.0f, 3.0f};
constexpr float kHoleRadius = 0.8f;

// A hole cut in front of the character with no fish near, and the fishing view's blend over.
const std::string kFishingAtAHole = std::string(kQuietLake) +
                                    "start\n"
                                    "tap 540 960\n"
                                    "tap 540 960\n"
                                    "fish Blue Small 8 12\n"
                                    "wait 1.5\n"
                                    "click IceCuttingButton\n"
                                    "wait 1.2\n"
                                    "draw-loop 0 3 0.8 24\n"
                                    "wait 2.5\n";

bool Inside(glm::vec2 point, glm::vec2 margin) {
    return point.x >= margin.x && point.y >= margin.y && point.x <= kScreen.x - margin.x &&
           point.y <= kScreen.y - margin.y;
}

float Brightness(glm::vec4 color) {
    return (color.r + color.g + color.b) / 3.0f;
}

class FishingViewTest : public RenderTest {
  protected:
    FishingPole& Pole() {
        FishingPole* pole = FindAnyComponent<FishingPole>(sim().GetEngine().GetScene());
        EXPECT_NE(pole, nullptr);
        return *pole;
    }
};

TEST_F(FishingViewTest, TheLineFromThePoleTipToTheHookIsDrawnInsideTheFrame) {
    Run(kFishingAtAHole);
    FishingPole& pole = Pole();
    const glm::vec2 tip = OnScreen(pole.FishingPoleEnd().transform().Position());
    const glm::vec2 hook = OnScreen(pole.Hook().transform().Position());
    const glm::vec2 margin(20.0f);
    EXPECT_TRUE(Inside(tip, margin)) << "pole tip at " << tip.x << ", " << tip.y;
    EXPECT_TRUE(Inside(hook, margin)) << "hook at " << hook.x << ", " << hook.y;
    ASSERT_GT(glm::distance(tip, hook), 100.0f) << "the line is long enough to see";

    // The line's pixels: what changes when only the line stops being drawn.
    const DrawnFrame withLine = Draw();
    pole.fishingLine->SetEnabled(false);
    const DrawnFrame withoutLine = Draw();
    pole.fishingLine->SetEnabled(true);
    const int linePixels = withLine.CountDifferent(withoutLine, 0.04f);
    EXPECT_GT(linePixels, 40) << "the line is drawn";
    // All of them lie in the box between its ends (widened by its width and sag), which is in
    // the frame.
    const platform::PixelRect between{glm::min(tip, hook) - glm::vec2(40.0f),
                                      glm::max(tip, hook) + glm::vec2(40.0f)};
    EXPECT_EQ(withLine.CountDifferentOutside(withoutLine, between, 0.04f), 0)
        << "line pixels outside the span from the pole's tip to the hook";
}

TEST_F(FishingViewTest, TheHoleShowsItsWaterInTheFrame) {
    Run(kFishingAtAHole);
    const glm::vec2 hole = OnScreen(kHoleCentre);
    EXPECT_TRUE(Inside(hole, glm::vec2(100.0f))) << "hole at " << hole.x << ", " << hole.y;
    const DrawnFrame frame = Draw();
    const glm::vec4 water = frame.At(hole);
    const glm::vec3 beyond = kHoleCentre + glm::vec3(0.0f, 0.0f, 2.5f * kHoleRadius);
    EXPECT_LT(Brightness(water), Brightness(frame.At(OnScreen(beyond))) - 0.2f)
        << "dark water in the hole, lighter ice beyond it";
    EXPECT_GT(water.b, water.r) << "the water is blue";
}

}  // namespace
