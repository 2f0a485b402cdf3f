// The game phases: what each phase command leaves shown, in the order of play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "player/camera_manager.h"
#include "player/player_fishing.h"
#include "support/phase_scene.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/ui_manager.h"

namespace {

// What the phase table of the game shows.
struct Shown {
    bool cutter;
    bool joystick;
    std::string camera;  // name of the virtual camera with the highest priority
    bool pole;
    bool iceCuttingButton;
    bool continueFishingButton;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << "cutter " << s.cutter << " joystick " << s.joystick << " camera " << s.camera
                   << " pole " << s.pole << " buttons " << s.iceCuttingButton
                   << s.continueFishingButton;
    }
};

class GamePhasesTest : public PhaseSceneTest {
  protected:
    GamePhasesTest() {
        levels = {Sublevel{{MakeObjective(2, FishColorTarget::Any, FishSize::Small)}}};
        LoadScene();
    }

    static std::string LiveCamera() {
        CameraManager& cameras = CameraManager::Instance();
        const platform::Ref<platform::VirtualCamera> all[] = {
            cameras.followCam,          cameras.thirdPersonCam,      cameras.iceCuttingCam,
            cameras.fishingLeftSideCam, cameras.fishingRightSideCam, cameras.ftueCam};
        const platform::VirtualCamera* best = nullptr;
        for (const auto& camera : all) {
            if (best == nullptr || camera->Priority() > best->Priority()) {
                best = camera.Get();
            }
        }
        return best->gameObject().Name();
    }

    static Shown Now() {
        Hud& hud = Hud::Instance();
        return {IceCutter::Instance().gameObject().ActiveSelf(),
                UIManager::Instance().joystick->ActiveSelf(),
                LiveCamera(),
                PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf(),
                hud.iceCuttingButton->ActiveSelf(),
                hud.continueFishingButton->ActiveSelf()};
    }
};

TEST_F(GamePhasesTest, LevelStartShowsTheObjectiveOnly) {
    EXPECT_EQ(Now(), (Shown{false, false, "FtueCam", false, false, false}));
    EXPECT_TRUE(Hud::Instance().GetPanel<BigObjectiveBubble>().gameObject().ActiveSelf());
}

TEST_F(GamePhasesTest, APlayThroughTheCommandsInOrder) {
    DismissBubble();
    EXPECT_EQ(Now(), (Shown{false, true, "FollowCam", false, true, false}));

    Hud::Instance().OnSelectSpotButtonPressed();
    EXPECT_EQ(Now(), (Shown{true, false, "IceCuttingCam", false, false, true}));
    EXPECT_TRUE(Hud::Instance().GetPanel<IceCuttingTutorialPanel>().gameObject().ActiveSelf());

    StepSeconds(2.5f);  // the pole hidden after walking stays hidden
    GameManager::Instance().IceCuttingCompleted();
    EXPECT_EQ(Now(), (Shown{false, false, "FishingRightCam", true, false, true}));
    EXPECT_FALSE(Hud::Instance().GetPanel<IceCuttingTutorialPanel>().gameObject().ActiveSelf());

    GameManager::Instance().ReturnToWalking();
    EXPECT_EQ(Now(), (Shown{false, true, "FollowCam", true, true, false}));
    StepSeconds(1.9f);
    EXPECT_TRUE(PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf());
}

TEST_F(GamePhasesTest, APendingPoleHideHidesThePoleOnlyIfTheGameStillWalks) {
    struct Case {
        const char* within2s;
        std::function<void()> play;
        bool poleShownAfter2s;
    };
    const Case cases[] = {
        {"walking on", [] {}, false},
        {"a spot chosen", [] { Hud::Instance().OnSelectSpotButtonPressed(); }, true},
        {"a hole cut: fishing",
         [this] {
             Hud::Instance().OnSelectSpotButtonPressed();
             // As the cutter completes a cut: the phase first, then its event.
             IceCutter::Instance().LastCut = &Create("IceCut");
             GameManager::Instance().IceCuttingCompleted();
             IceCutter::OnIceCutComplete.Raise();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.within2s);
        engine.reset();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
        LoadScene();
        PlayerFishing::Instance().EnableFishingPole(true);  // the pole of the attempt just ended
        DismissBubble();  // ReturnToWalking: HideFishingPole due in 2 s
        StepSeconds(1.0f);
        c.play();
        StepSeconds(1.1f);
        EXPECT_EQ(PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf(),
                  c.poleShownAfter2s);
        EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
    }
}

TEST_F(GamePhasesTest, ReturnToWalkingTwiceHidesThePoleTwice) {
    GameManager& game = GameManager::Instance();
    game.ReturnToWalking();
    StepSeconds(1.0f);
    game.ReturnToWalking();
    StepSeconds(1.05f);
    EXPECT_FALSE(PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf());
    PlayerFishing::Instance().EnableFishingPole(true);  // shown while walking
    StepSeconds(1.0f);
    EXPECT_FALSE(PlayerFishing::Instance().fishingPole->gameObject().ActiveSelf());
}

TEST_F(GamePhasesTest, IceCuttingTwiceRepeatsItsStepsOnly) {
    DismissBubble();
    Hud::Instance().OnSelectSpotButtonPressed();
    const Shown once = Now();
    GameManager::Instance().IceCutting();
    EXPECT_EQ(Now(), once);
}

TEST_F(GamePhasesTest, CaughtFishHidesBothButtonsAndKeepsThePhase) {
    DismissBubble();
    Hud::Instance().OnSelectSpotButtonPressed();
    GameManager::Instance().IceCuttingCompleted();
    GameManager::Instance().CaughtFish();
    EXPECT_EQ(Now(), (Shown{false, false, "FishingRightCam", true, false, false}));
}

TEST_F(GamePhasesTest, StartHidesTheCutterThroughItsInstance) {
    // The cutter found at start is the scene's own, not a new empty one.
    EXPECT_EQ(IceCutter::Instance().gameObject().Name(), "IceCutter");
    EXPECT_EQ(scene().FindObject("IceCutter"), nullptr);  // inactive objects are not found
}

}  // namespace
