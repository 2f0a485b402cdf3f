// Whole fishing attempts as a player makes them: choose a spot, draw a loop on the ice, wait for
// a fish to bite, then tap the gauge full (a landed fish that meets the objective) or let it
// drain (an escape back to walking).
#include <gtest/gtest.h>

#include <array>

#include <glm/gtc/constants.hpp>

#include "fish/fish.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "levels/level_manager.h"
#include "physics/mesh_collider.h"
#include "player/catching_fish_progress_bar.h"
#include "player/fishing_pole.h"
#include "player/player_fishing.h"
#include "render_model/camera.h"
#include "render_model/line_renderer.h"
#include "support/fish_scene.h"
#include "support/vector_expect.h"
#include "ui/hud.h"
#include "ui/level_completed_screen.h"
#include "ui/small_objective_panel.h"
#include "ui/ui_manager.h"

namespace {

// Display side and the view's half width on the ice. [Units: pixels; world units]
constexpr int kScreenSize = 1024;
constexpr float kViewHalfSize = 8.0f;
// Height of the ice the finger draws on. [Units: world units]
constexpr float kIceHeight = 0.25f;
// Where taps on the gauge land: away from the HUD's buttons in the middle. [Units: pixels]
constexpr glm::vec2 kTapPlace{100.0f, 100.0f};

class FishingAttemptTest : public FishSceneTest {
  protected:
    FishingAttemptTest() {
        engine->GetDisplay().SetSize(kScreenSize, kScreenSize);
        config.fishWanderDistance = 0.0f;  // the fish waits where it is put
    }

    // The lake with one objective, a camera looking down on a sheet of ice, and the cutter's
    // line, camera and material; the objective bubble dismissed: the game walks.
    void LoadLakeWithIce(int fishToCatch) {
        levels = {Sublevel{{MakeObjective(fishToCatch, FishColorTarget::Blue, FishSize::Small)}}};
        LoadLake();
        platform::GameObject& ice = Create("Ice");
        ice.transform().SetPosition({0.0f, kIceHeight, 0.0f});
        auto sheet = platform::Asset<platform::Mesh>::Make();
        sheet->vertices = {{-7, 0, -7}, {-7, 0, 7}, {7, 0, 7}, {7, 0, -7}};
        sheet->indices = {0, 1, 2, 0, 2, 3};
        ice.AddComponent<platform::MeshCollider>().SetSharedMesh(sheet);

        platform::GameObject& view = Create("CuttingView");
        view.transform().SetPosition({0.0f, 20.0f, 0.0f});
        view.transform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)));
        camera = &view.AddComponent<platform::Camera>();
        camera->SetProjection(platform::Projection::Orthographic);
        camera->SetOrthographicSize(kViewHalfSize);

        IceCutter& cutter = IceCutter::Instance();
        cutter.line = &Create("CutLine").AddComponent<platform::LineRenderer>();
        cutter.cam = camera;
        cutter.cutMaskMaterial = platform::Asset<platform::Material>::Make();
        DismissBubble();
    }

    // One finger draws through the points (one frame per event) and lifts at the last.
    void DrawLoop(std::span<const glm::vec3> points) {
        platform::Input& input = engine->GetInput();
        input.QueuePointerDown(0, Pixel(points.front()));
        Step();
        for (const glm::vec3& point : points.subspan(1)) {
            input.QueuePointerMove(0, Pixel(point));
            Step();
        }
        input.QueuePointerUp(0, Pixel(points.back()));
        Step();
    }

    glm::vec2 Pixel(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    void TapGauge() { Tap(kTapPlace); }

    // Chooses a spot and cuts the hole of the worked example (its centre marker ends at
    // (4.4, 0.5, 4.5)).
    void CutTheHole() {
        Hud::Instance().OnSelectSpotButtonPressed();
        const std::array<glm::vec3, 5> loop = {glm::vec3(4, kIceHeight, 4),
                                               {6, kIceHeight, 4},
                                               {6, kIceHeight, 6},
                                               {4, kIceHeight, 6},
                                               {4, kIceHeight, 4.5f}};
        DrawLoop(loop);
        EXPECT_TRUE(IceCutter::Instance().LastCut);
        EXPECT_TRUE(PlayerFishing::Instance().IsFishing());
    }

    // Cuts the hole with a blue fish waiting nearby, and waits until the fish takes the hook.
    Fish& CutAndWaitForABite() {
        Fish& fish = PlaceFish({5.4f, kLakeBed, 4.5f}, FishColor::Blue, FishSize::Small);
        StartSwimming(fish);
        CutTheHole();
        EXPECT_TRUE(
            StepUntil([] { return Hud::Instance().catchingfishProgress->ActiveSelf(); }, 6.0f))
            << "no bite: the fish is in state " << platform::ToName(fish.State());
        EXPECT_EQ(fish.State(), FishState::EatHook);
        EXPECT_EQ(PlayerFishing::Instance().fishOnHook, &fish);
        return fish;
    }

    CatchingFishProgressBar& Gauge() {
        return *Hud::Instance().catchingfishProgress->GetComponent<CatchingFishProgressBar>();
    }

    platform::Camera* camera = nullptr;
};

TEST_F(FishingAttemptTest, ACutRightAfterWalkingKeepsItsPoleAndThrowsTheHookUnderTheHole) {
    LoadLakeWithIce(1);  // the bubble dismissed: the pole's hide is due in 2 s
    StepSeconds(1.0f);
    CutTheHole();
    ASSERT_FALSE(HasFatalFailure());
    StepSeconds(GameManager::kHideFishingPoleDelay);  // past the hide and the throw
    PlayerFishing& fishing = PlayerFishing::Instance();
    EXPECT_TRUE(fishing.fishingPole->gameObject().ActiveSelf());
    EXPECT_TRUE(fishing.IsFishing());
    const glm::vec3 hole = IceCutter::Instance().LastCut->transform().Position();
    ExpectNear(fishing.fishingPole->Hook().transform().Position(),
               {hole.x, FishingPole::kHookDepth, hole.z});
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

TEST_F(FishingAttemptTest, ALoopDrawnOnTheIceEndsInALandedFishThatMeetsTheObjective) {
    LoadLakeWithIce(1);
    Fish& fish = CutAndWaitForABite();
    ASSERT_FALSE(HasFatalFailure());
    const platform::Ref<Fish> landed(&fish);
    int filled = 0;
    const platform::Connection onFilled =
        CatchingFishProgressBar::OnFilled.Connect([&] { ++filled; });
    for (int tap = 0; tap < 10 && filled == 0; ++tap) {
        TapGauge();
    }
    ASSERT_EQ(filled, 1);
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf()) << "gauge hidden";
    EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
              "Catch 1\n1/1");
    EXPECT_FALSE(Hud::Instance().iceCuttingButton->ActiveSelf()) << "no walking yet";
    EXPECT_EQ(landed->State(), FishState::Captured);

    StepSeconds(3.6f);
    EXPECT_EQ(LevelManager::Instance().CurrentLevel(), 1);
    EXPECT_TRUE(
        UIManager::Instance().screens.Get<LevelCompletedScreen>().gameObject().ActiveSelf());
    EXPECT_FALSE(landed) << "the landed fish is gone";
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

TEST_F(FishingAttemptTest, AGaugeLeftToDrainLetsTheFishEscapeAndTheGameWalksAgain) {
    LoadLakeWithIce(2);
    Fish& fish = CutAndWaitForABite();
    ASSERT_FALSE(HasFatalFailure());
    int emptied = 0;
    const platform::Connection onEmptied =
        CatchingFishProgressBar::OnEmptied.Connect([&] { ++emptied; });
    StepSeconds(2.0f);  // untouched, the gauge waits half full
    EXPECT_EQ(emptied, 0);
    TapGauge();  // the first tap starts the drain: 0.7 left, gone in about a second
    StepSeconds(1.5f);
    ASSERT_EQ(emptied, 1);
    EXPECT_EQ(fish.State(), FishState::Flee);
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
    EXPECT_TRUE(Hud::Instance().iceCuttingButton->ActiveSelf()) << "walking";
    EXPECT_TRUE(UIManager::Instance().joystick->ActiveSelf());
    EXPECT_FALSE(PlayerFishing::Instance().IsFishing());
    EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
              "Catch 2\n0/2");
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

// Giving up with a fish on the line lets the fish get away: none stays on the hook of the pole that
// is hidden 2 s later, for the gauge, still shown, to land or lose as an inactive fish.
TEST_F(FishingAttemptTest, GivingUpWithAFishOnTheLineLetsItGetAway) {
    LoadLakeWithIce(1);
    Fish& fish = CutAndWaitForABite();
    ASSERT_FALSE(HasFatalFailure());
    int escaped = 0;
    const platform::Connection onEscape = Fish::FishRanAway.Connect([&](Fish&) { ++escaped; });
    TapGauge();
    Hud::Instance().OnContinueFisshingButtonPressed();
    EXPECT_EQ(escaped, 1);
    EXPECT_EQ(fish.State(), FishState::Flee);
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
    EXPECT_TRUE(Hud::Instance().iceCuttingButton->ActiveSelf()) << "walking";
    EXPECT_FALSE(PlayerFishing::Instance().IsFishing());
    StepSeconds(GameManager::kHideFishingPoleDelay + 1.0f);
    for (int tap = 0; tap < 10; ++tap) {
        TapGauge();
    }
    EXPECT_EQ(LevelManager::Instance().CurrentLevel(), 0) << "nothing landed";
    EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
              "Catch 1\n0/1");
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

// The same while the fish is still taking the hook (a few frames before the gauge shows).
TEST_F(FishingAttemptTest, LeavingTheHoleWhileAFishTakesTheHookLetsItGo) {
    LoadLakeWithIce(1);
    Fish& fish = PlaceFish({5.4f, kLakeBed, 4.5f}, FishColor::Blue, FishSize::Small);
    StartSwimming(fish);
    Hud::Instance().OnSelectSpotButtonPressed();
    const std::array<glm::vec3, 5> loop = {glm::vec3(4, kIceHeight, 4),
                                           {6, kIceHeight, 4},
                                           {6, kIceHeight, 6},
                                           {4, kIceHeight, 6},
                                           {4, kIceHeight, 4.5f}};
    DrawLoop(loop);
    ASSERT_TRUE(StepUntil([&] { return fish.State() == FishState::EatHook; }, 6.0f));
    ASSERT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
    Hud::Instance().OnContinueFisshingButtonPressed();
    StepSeconds(GameManager::kHideFishingPoleDelay + 1.0f);
    EXPECT_NE(fish.State(), FishState::EatHook);
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
    for (int tap = 0; tap < 10; ++tap) {
        TapGauge();
    }
    EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
              "Catch 1\n0/1");
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

// The fish on the line can be gone while its gauge is up; the gauge must not outlive it.
TEST_F(FishingAttemptTest, GivingUpWhenTheFishOnTheLineIsGoneHidesTheGaugeAndWalks) {
    LoadLakeWithIce(1);
    Fish& fish = CutAndWaitForABite();
    ASSERT_FALSE(HasFatalFailure());
    scene().DestroyImmediate(fish.gameObject());
    Hud::Instance().OnContinueFisshingButtonPressed();
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
    EXPECT_TRUE(Hud::Instance().iceCuttingButton->ActiveSelf()) << "walking";
    EXPECT_FALSE(PlayerFishing::Instance().IsFishing());
    for (int tap = 0; tap < 10; ++tap) {
        TapGauge();
    }
    EXPECT_FALSE(Gauge().IsActive()) << "taps reach no gauge";
    EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
}

TEST_F(FishingAttemptTest, AGaugeThatFillsOrEmptiesWithItsFishGoneEndsTheAttempt) {
    for (const bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "filled" : "emptied");
        ResetEngine();
        engine->GetDisplay().SetSize(kScreenSize, kScreenSize);
        LoadLakeWithIce(1);
        Fish& fish = CutAndWaitForABite();
        ASSERT_FALSE(HasFatalFailure());
        scene().DestroyImmediate(fish.gameObject());
        TapGauge();  // the first tap starts the drain: 0.7 left, gone in about a second
        if (filled) {
            for (int tap = 0; tap < 10 && Hud::Instance().catchingfishProgress->ActiveSelf();
                 ++tap) {
                TapGauge();
            }
        } else {
            StepSeconds(1.5f);
        }
        EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
        EXPECT_TRUE(Hud::Instance().iceCuttingButton->ActiveSelf()) << "walking";
        EXPECT_TRUE(UIManager::Instance().joystick->ActiveSelf());
        EXPECT_FALSE(PlayerFishing::Instance().IsFishing());
        EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
                  "Catch 1\n0/1");
        EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
    }
}

}  // namespace
