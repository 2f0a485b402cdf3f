// Pixels that only a working renderer gives: the objective bubble with its text, a hole in the
// ice after a drawn loop, the catch gauge's fill over its track, a fish's outline under the ice,
// the fireworks, and the full screens drawing only their panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "fish/fish.h"
#include "ice_cutting/ice_cutter.h"
#include "player/player_controller.h"
#include "player/player_vfx.h"
#include "render_fixture.h"
#include "render_model/mesh_renderer.h"
#include "render_model/particle_effect.h"
#include "sim/scene_lookup.h"
#include "ui/gauge_feel.h"
#include "ui/level_completed_screen.h"
#include "ui/tutorial_screen.h"
#include "ui/ui_manager.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

namespace {

// Where the test's fish and hole are: in front of the character. [Units: world units]
constexpr glm::vec3 kHoleCentre{0.0f, 0.0f, 3.0f};
constexpr float kHoleRadius = 0.8f;

constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
// The dark letters of texts on the light panels.
constexpr glm::vec3 kDarkText{0.09f, 0.15f, 0.27f};
constexpr glm::vec3 kBlueTint{0.16f, 0.45f, 0.92f};  // the "Blue" tint of the authored fish

// Dismisses the bubble and the tutorial screen with a fish waiting in front of the character.
const std::string kFishWaiting = std::string(kQuietLake) +
                                 "start\n"
                                 "tap 540 960\n"
                                 "tap 540 960\n"
                                 "fish Blue Small 0 3\n"
                                 "wait 1.5\n";

const std::string kCutAroundTheFish =
    "click IceCuttingButton\n"
    "wait 1.2\n"
    "draw-loop 0 3 0.8 24\n";

float Brightness(glm::vec4 color) {
    return (color.r + color.g + color.b) / 3.0f;
}

TEST_F(RenderTest, ObjectiveBubbleShowsItsTextAtLevelStart) {
    Run("start\nframes 30\n");
    // The bubble's face, inset from its rounded corners, where the scene shows through.
    constexpr glm::vec2 kCornerInset{24.0f, 24.0f};
    platform::PixelRect bubble = RectOf("BigObjectiveBubble");
    bubble = {bubble.min + kCornerInset, bubble.max - kCornerInset};
    const DrawnFrame frame = Draw();

    // The bubble's face: light, not the scene behind it.
    const glm::vec4 corner = frame.At(bubble.min + glm::vec2(36.0f, 36.0f));
    EXPECT_GT(Brightness(corner), 0.75f) << "bubble face colour";
    const int textPixels = frame.CountNear(bubble, kDarkText, 0.12f);
    EXPECT_GT(textPixels, 150) << "dark glyphs of the objective text";

    // With its label emptied the same bubble has no white pixels: they were the text.
    ForEachObject(sim().GetEngine().GetScene(), [](platform::GameObject& object) {
        if (auto* label = object.GetComponent<platform::TextLabel>();
            label != nullptr && object.transform().Parent() != nullptr &&
            object.transform().Parent()->gameObject().Name() == "BigObjectiveBubble") {
            label->SetText("");
        }
    });
    EXPECT_LT(Draw().CountNear(bubble, kDarkText, 0.12f), textPixels / 20);
}

// Lays dark water under the whole ice field, as a scene does, drawn by its role alone.
void LayWaterUnderTheIce(platform::Scene& scene) {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    const float h = 200.0f;
    mesh->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    platform::GameObject& water = scene.CreateObject("Pond");
    water.transform().SetPosition({0.0f, -1.0f, 0.0f});
    water.AddComponent<platform::MeshFilter>().mesh = mesh;
    auto& renderer = water.AddComponent<platform::MeshRenderer>();
    renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->role = platform::RenderRole::Water;
    renderer.sharedMaterial->color = {0.03f, 0.12f, 0.24f, 1.0f};
}

TEST_F(RenderTest, DrawnLoopOpensAHoleThroughWhichTheWaterShows) {
    Run(kQuietLake + std::string("start\ntap 540 960\ntap 540 960\nframes 10\n"));
    LayWaterUnderTheIce(sim().GetEngine().GetScene());
    const float iceBefore = Brightness(Draw().At(OnScreen(kHoleCentre)));
    // The textured ice varies from crack to frost; everywhere it is far brighter than the water.
    EXPECT_GT(iceBefore, 0.45f) << "ice before the cut";

    Run(kCutAroundTheFish + std::string("wait 0.5\n"));
    // The game places the cut piece, and so the hole, a little off the drawn loop.
    const IceCutter* cutter = FindAnyComponent<IceCutter>(sim().GetEngine().GetScene());
    ASSERT_TRUE(cutter != nullptr && cutter->LastCut);
    const glm::vec3 hole = cutter->LastCut->transform().Position() * glm::vec3(1.0f, 0.0f, 1.0f);
    const DrawnFrame frame = Draw();
    const glm::vec4 centre = frame.At(OnScreen(hole));
    EXPECT_LT(Brightness(centre), 0.3f) << "dark water in the hole";
    EXPECT_GT(centre.b, centre.r) << "the water is blue";
    const glm::vec3 beside = hole + glm::vec3(0.0f, 0.0f, 2.0f * kHoleRadius);
    EXPECT_GT(Brightness(frame.At(OnScreen(beside))), 0.45f) << "ice around the hole";
}

TEST_F(RenderTest, CatchGaugeFillsAsFarAsItsAmount) {
    // The wait after the taps lets the gauge's pop settle to its laid-out size.
    Run(kFishWaiting + kCutAroundTheFish + "wait 4\ntap 540 960\ntap 540 960\nwait 0.3\n");
    platform::Image* fill = nullptr;
    ForEachObject(sim().GetEngine().GetScene(), [&](platform::GameObject& object) {
        if (object.Name() == "CatchingFishProgress" && object.ActiveInHierarchy()) {
            fill = object.GetComponent<platform::Image>();
        }
    });
    ASSERT_NE(fill, nullptr) << "the gauge is shown after the bite";
    const float amount = fill->FillAmount();
    ASSERT_GT(amount, 0.05f);
    ASSERT_LT(amount, 0.95f);

    const platform::PixelRect gauge = RectOf("CatchingFishProgress");
    const DrawnFrame frame = Draw();
    // The filled part is the gauge's colour for its amount; the part beyond the amount is not.
    const glm::vec3 fillColor(GaugeColor(amount));
    const float y = gauge.Center().y;
    const float filledTo = gauge.min.x + gauge.Width() * amount;
    auto isFillColor = [&](float x) {
        const glm::vec3 seen(frame.At({x, y}));
        return glm::all(glm::lessThanEqual(glm::abs(seen - fillColor), glm::vec3(0.08f)));
    };
    EXPECT_TRUE(isFillColor(gauge.min.x + (filledTo - gauge.min.x) * 0.5f)) << "middle of the fill";
    EXPECT_TRUE(isFillColor(filledTo - 0.03f * gauge.Width())) << "just inside the fill's end";
    EXPECT_FALSE(isFillColor(filledTo + 0.03f * gauge.Width())) << "just beyond the fill's end";
    // Beyond the fill the gauge's dark track shows, not the bright ice behind it.
    const glm::vec4 track = frame.At({gauge.max.x - 0.02f * gauge.Width(), y});
    EXPECT_LT(Brightness(track), 0.45f) << "the track behind the fill";
    EXPECT_GT(track.b, track.r) << "the track is a blue";
}

TEST_F(RenderTest, FireworksDrawWhileTheirParticlesLive) {
    // Long enough for the camera to settle after the tutorial.
    Run(kQuietLake + std::string("start\ntap 540 960\ntap 540 960\nwait 2\n"));
    StopTheSnow();  // it falls on between the frames compared
    const DrawnFrame before = Draw();
    auto* vfx = FindAnyComponent<PlayerVFX>(sim().GetEngine().GetScene());
    ASSERT_NE(vfx, nullptr);
    vfx->ShowFireworks();
    Run("wait 0.3\n");
    ASSERT_FALSE(vfx->fireworks->AliveParticles().empty());
    const DrawnFrame bursting = Draw();

    vfx->fireworks->SetEnabled(false);
    const DrawnFrame switchedOff = Draw();
    EXPECT_GT(bursting.CountDifferent(switchedOff, 0.1f), 300) << "particles on screen";
    // The character idles meanwhile: its place on screen is left out of the comparison.
    auto* character = FindAnyComponent<PlayerController>(sim().GetEngine().GetScene());
    ASSERT_NE(character, nullptr);
    const glm::vec3 feet = character->transform().Position();
    const glm::vec2 low = OnScreen(feet);
    const glm::vec2 high = OnScreen(feet + glm::vec3(0.0f, 2.2f, 0.0f));
    const float halfWidth = (high.y - low.y) * 0.5f;
    const platform::PixelRect idling{{low.x - halfWidth, low.y - halfWidth * 0.3f},
                                     {high.x + halfWidth, high.y}};
    EXPECT_LT(switchedOff.CountDifferentOutside(before, idling, 0.1f), 20)
        << "nothing else changed";
}

// Pixels of the frame where `a` and `b` differ by more than `tolerance` in some channel, outside
// every rectangle of `kept` (display units).
int CountDifferentOutsideAll(const DrawnFrame& a, const DrawnFrame& b,
                             const std::vector<platform::PixelRect>& kept, glm::vec2 display,
                             float tolerance) {
    // The frames are drawn at a quarter of the display's size: a pixel spans 4 display units.
    constexpr float kStep = 4.0f;
    int count = 0;
    for (float y = kStep / 2.0f; y < display.y; y += kStep) {
        for (float x = kStep / 2.0f; x < display.x; x += kStep) {
            const glm::vec2 at{x, y};
            if (std::any_of(kept.begin(), kept.end(),
                            [&](const platform::PixelRect& r) { return r.Contains(at); })) {
                continue;
            }
            const glm::vec4 gap = glm::abs(a.At(at) - b.At(at));
            count += std::max({gap.r, gap.g, gap.b}) > tolerance ? 1 : 0;
        }
    }
    return count;
}

// Checks that `screen`, shown, draws its panel (light, with dark text) and, besides, only inside
// `alsoDrawn`: elsewhere the game shows as it does without the screen, since the screen's
// full-screen tap catcher draws nothing and the texts stay inside the panel.
void ExpectOnlyThePanelDrawn(platform::Component* screen, const platform::PixelRect& panel,
                             const std::function<DrawnFrame()>& draw,
                             std::vector<platform::PixelRect> alsoDrawn = {}) {
    ASSERT_NE(screen, nullptr);
    platform::GameObject& object = screen->gameObject();
    ASSERT_TRUE(object.ActiveInHierarchy()) << "the screen is shown";
    const DrawnFrame shown = draw();
    object.SetActive(false);
    const DrawnFrame without = draw();
    object.SetActive(true);

    alsoDrawn.push_back(panel);
    const glm::vec2 display = screen->engine().GetDisplay().Size();
    EXPECT_EQ(CountDifferentOutsideAll(shown, without, alsoDrawn, display, 0.02f), 0)
        << "pixels the screen changed outside its panel";
    const glm::vec4 face = shown.At(panel.min + glm::vec2(60.0f, 60.0f));
    EXPECT_GT(Brightness(face), 0.75f) << "the panel's light face";
    EXPECT_GT(shown.CountNear(panel, kDarkText, 0.12f), 150) << "dark text in the panel";
}

TEST_F(RenderTest, TheTutorialScreenDrawsItsPanelAndTheWalkingGuideOnly) {
    Run(kQuietLake + std::string("start\ntap 540 960\nframes 10\n"));
    // The guide: the walking area with its caption, and the hand, which moves from the walking
    // area to the cut button (its size at rest around both).
    const platform::PixelRect walk = RectOf("WalkArea");
    const platform::PixelRect button = RectOf("IceCuttingButton");
    const platform::PixelRect handReach{glm::min(walk.min, button.min) - glm::vec2(200.0f),
                                        glm::max(walk.max, button.max) + glm::vec2(200.0f)};
    ExpectOnlyThePanelDrawn(FindAnyComponent<TutorialScreen>(sim().GetEngine().GetScene()),
                            RectOf("TutorialPanel"), [this] { return Draw(); },
                            {RectOf("WalkCaption"), handReach});
}

TEST_F(RenderTest, TheLevelCompletedScreenDrawsOnlyItsPanel) {
    const std::string catchAFish = std::string("fish Blue Small 0 3\nwait 1.5\n") +
                                   kCutAroundTheFish +
                                   "wait 4\n"
                                   "tap 540 960\ntap 540 960\ntap 540 960\n"
                                   "tap 540 960\ntap 540 960\ntap 540 960\n";
    // The first level's last sub-level, met by two catches.
    Run(kQuietLake + std::string("store int CURRENT_SUB_LEVEL 1\nstart\ntap 540 960\n") +
        catchAFish + "wait 1\n" + catchAFish + "wait 5\n");
    ExpectOnlyThePanelDrawn(FindAnyComponent<LevelCompletedScreen>(sim().GetEngine().GetScene()),
                            RectOf("LevelCompletedPanel"), [this] { return Draw(); });
}

TEST_F(RenderTest, TheNextLevelButtonDrawsItsLabelOnItsFace) {
    Run(kQuietLake + std::string("start\ntap 540 960\ntap 540 960\n"));
    auto* screens = FindAnyComponent<UIManager>(sim().GetEngine().GetScene());
    ASSERT_NE(screens, nullptr);
    screens->ShowScreen<LevelCompletedScreen>();
    Run("frames 2\n");
    const platform::PixelRect button = RectOf("NextLevelButton");
    const DrawnFrame frame = Draw();
    EXPECT_GT(frame.CountNear(button, kWhite, 0.1f), 30) << "its light label";
    platform::TextLabel* label = nullptr;
    ForEachObject(sim().GetEngine().GetScene(), [&](platform::GameObject& object) {
        if (object.Name() == "NextLevelButton") {
            label = object.GetComponentInChildren<platform::TextLabel>();
        }
    });
    ASSERT_NE(label, nullptr);
    label->SetText("");
    const DrawnFrame unlabelled = Draw();
    EXPECT_GT(frame.CountDifferent(unlabelled, 0.1f), 100) << "the label draws";
    EXPECT_EQ(frame.CountDifferentOutside(unlabelled, button, 0.1f), 0)
        << "and only on the button's face";
}

TEST_F(RenderTest, FishUnderTheIceHasItsOutlineInItsTint) {
    Run(kFishWaiting);
    ASSERT_FALSE(sim().TrackedFish().empty());
    Fish& fish = *sim().TrackedFish().back();
    ASSERT_TRUE(fish.outline->Enabled()) << "the fish is within the character's reach";
    const glm::vec2 at = OnScreen(fish.transform().Position());
    const platform::PixelRect around{at - glm::vec2(260.0f), at + glm::vec2(260.0f)};

    const DrawnFrame frame = Draw();
    EXPECT_GT(frame.CountNear(around, kBlueTint, 0.04f), 20) << "outline pixels in the tint";
    // The fish itself shows through the ice as a shape, not in the outline's colour.
    const glm::vec3 middle(frame.At(at));
    EXPECT_GT(glm::length(middle - kBlueTint), 0.1f) << "the fish's middle";

    fish.outline->SetEnabled(false);
    EXPECT_EQ(Draw().CountNear(around, kBlueTint, 0.04f), 0) << "no outline when switched off";
}

}  // namespace

namespace {

TEST_F(RenderTest, ParameterEditorFieldsShowTheirValuesAndFocus) {
    Run("store int DEVELOPER_PARAMETER_EDITOR 1\nstart\nframes 5\nclick ParametersButton\n"
        "frames 5\n");
    const platform::PixelRect field = RectOf("Input");
    const glm::vec3 face{1.0f, 1.0f, 1.0f};
    const glm::vec3 text{0.1f, 0.12f, 0.18f};
    const DrawnFrame idle = Draw();
    EXPECT_GT(idle.CountNear(field, face, 0.1f), 100) << "the field's white face";
    const int digits = idle.CountNear(field, text, 0.12f);
    EXPECT_GT(digits, 10) << "its value in dark text";

    // A tap focuses the field: its face turns warm, and typed text shows in it.
    const glm::vec2 centre = field.Center();
    Run("tap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n");
    sim().GetEngine().GetInput().QueueText("777");
    Run("frames 2\n");
    const DrawnFrame focused = Draw();
    const glm::vec3 warm{1.0f, 0.95f, 0.75f};
    EXPECT_EQ(idle.CountNear(field, warm, 0.03f), 0) << "not focused yet";
    EXPECT_GT(focused.CountNear(field, warm, 0.03f), 100) << "the focused face";
    EXPECT_GT(focused.CountNear(field, text, 0.12f), digits) << "more digits after typing";
}

}  // namespace
