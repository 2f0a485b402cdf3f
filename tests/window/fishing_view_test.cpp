// The fishing view frames the attempt: the line from the pole's tip to the hook is drawn inside
// the frame, and the hole shows its water there too, drawn where the game cut it: the hook goes
// down into its water and the ice reaches up to its rim.
#include <gtest/gtest.h>

#include <algorithm>

#include "ice_cutting/ice_cutter.h"
#include "player/bobber.h"
#include "player/fishing_pole.h"
#include "render_fixture.h"
#include "render_model/camera.h"
#include "render_model/line_renderer.h"
#include "render_model/renderer.h"
#include "render_model/shader_globals.h"
#include "sim/scene_lookup.h"

namespace {

// The reference screen the game lays itself out on. [Units: display units]
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
// The loop drawn in front of the character, and the height of the ice's surface.
// [Units: world units]
constexpr float kHoleRadius = 0.8f;
constexpr float kIceHeight = 0.0f;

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

    // Where a world point is drawn, in display units: the camera's projection of the point moved
    // by the world's bend, as the scene's shaders move it (gl_scene_shaders.h).
    glm::vec2 DrawnAt(glm::vec3 world) {
        platform::Engine& engine = sim().GetEngine();
        const platform::Camera& camera = *platform::Camera::Main(engine.GetScene());
        glm::vec4 view = camera.WorldToCameraMatrix() * glm::vec4(world, 1.0f);
        const float depth2 = std::max(view.z, 0.0f) * std::max(view.z, 0.0f) * 0.001f;
        view.x += engine.Shaders().GetFloat(platform::kHorizontalCurveGlobal) * depth2 * 0.1f;
        view.y += engine.Shaders().GetFloat(platform::kVerticalCurveGlobal) * depth2;
        const glm::vec4 clip = camera.ProjectionMatrix() * view;
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * camera.ScreenSize();
    }

    // The middle of the latest cut on the ice's surface: where the game put the hole.
    glm::vec3 HoleCentre() {
        const IceCutter* cutter = FindAnyComponent<IceCutter>(sim().GetEngine().GetScene());
        EXPECT_TRUE(cutter != nullptr && cutter->LastCut);
        if (cutter == nullptr || !cutter->LastCut) {
            return glm::vec3(0.0f);
        }
        const glm::vec3 centre = cutter->LastCut->transform().Position();
        return {centre.x, kIceHeight, centre.z};
    }

    // Stops drawing the character, its pole, line, hook and bait, and the bobber: what is left
    // is the ice, the hole and the water.
    void HideTheAngler() {
        platform::GameObject& character = Pole().transform().Parent()->gameObject();
        for (platform::Renderer* renderer :
             character.GetComponentsInChildren<platform::Renderer>()) {
            renderer->SetEnabled(false);
        }
        Pole().fishingLine->SetEnabled(false);
        Bobber* bobber = FindAnyComponent<Bobber>(sim().GetEngine().GetScene());
        ASSERT_NE(bobber, nullptr);
        bobber->look->SetEnabled(false);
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
    HideTheAngler();  // the bobber floats in the middle of the hole, the pole crosses it
    const glm::vec3 centre = HoleCentre();
    const glm::vec2 hole = DrawnAt(centre);
    EXPECT_TRUE(Inside(hole, glm::vec2(100.0f))) << "hole at " << hole.x << ", " << hole.y;
    const DrawnFrame frame = Draw();
    const glm::vec4 water = frame.At(hole);
    const glm::vec3 beyond = centre + glm::vec3(0.0f, 0.0f, 2.5f * kHoleRadius);
    EXPECT_LT(Brightness(water), Brightness(frame.At(DrawnAt(beyond))) - 0.2f)
        << "dark water in the hole, lighter ice beyond it";
    EXPECT_GT(water.b, water.r) << "the water is blue";
}

TEST_F(FishingViewTest, TheHookGoesIntoTheHolesWaterAndTheIceReachesUpToItsRim) {
    Run(kFishingAtAHole);
    StopTheSnow();
    HideTheAngler();
    const glm::vec3 centre = HoleCentre();
    const glm::vec3 hook = Pole().Hook().transform().Position();
    ASSERT_LT(hook.y, 0.0f) << "the hook is in the water";
    const DrawnFrame frame = Draw();

    const glm::vec4 water = frame.At(DrawnAt(hook));
    EXPECT_LT(Brightness(water), 0.3f) << "dark water where the line goes in";
    EXPECT_GT(water.b, water.r) << "the water is blue";
    // Just outside the rim on every side, on the ice's surface.
    constexpr float kOutside = kHoleRadius + 0.25f;
    for (const glm::vec2 side :
         {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        const glm::vec3 ice = centre + kOutside * glm::vec3(side.x, 0.0f, side.y);
        EXPECT_GT(Brightness(frame.At(DrawnAt(ice))), 0.55f)
            << "ice outside the rim towards (" << side.x << ", " << side.y << ")";
    }
}

}  // namespace
