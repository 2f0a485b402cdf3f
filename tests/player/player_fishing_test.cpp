// The fishing flow in the game scene: start on a completed cut, the catch (meeting the objective or
// not) and the escape through the catch gauge, reeling the hook back, the cheer and the landed
// fish, the shared claim on the hook, and the subscriptions' lifetime.
#include "player/player_fishing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "animation/animator.h"
#include "fish/fish.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "physics/sphere_collider.h"
#include "player/catching_fish_progress_bar.h"
#include "support/enable_probe.h"
#include "support/phase_scene.h"
#include "support/vector_expect.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/small_objective_panel.h"
#include "ui/ui_manager.h"

namespace {

using C = FishColorTarget;
using S = FishSize;

class PlayerFishingTest : public PhaseSceneTest {
  protected:
    // Where the latest cut's centre is. [Units: world units]
    static constexpr glm::vec3 kHole{3.0f, 0.1f, 4.0f};

    // A level whose first objective asks for `fishNeeded` small fish of any colour; the game is
    // walking once it has started, and the delayed calls of that first return to walking (pole
    // hidden, claim released) are over.
    void StartLevel(int fishNeeded) {
        levels = {Sublevel{
            {MakeObjective(fishNeeded, C::Any, S::Small), MakeObjective(1, C::Any, S::Small)}}};
        LoadScene();
        DismissBubble();
        StepSeconds(2.6f);
    }

    // The spot button, a cut at kHole, the cut's completion as the cutter reports it.
    void CutAHole() {
        Hud::Instance().OnSelectSpotButtonPressed();
        platform::GameObject& center = Create("Center");
        center.transform().SetPosition(kHole);
        IceCutter::Instance().LastCut = &center;
        GameManager::Instance().IceCuttingCompleted();
        IceCutter::OnIceCutComplete.Raise();
    }

    // A fish takes the hook as fish behaviour does: it claims it, then announces the catch.
    Fish& Bite() {
        Fish& fish = MakeFish(FishColor::Blue, FishSize::Small);
        fishing().FishOnHook();
        Fish::FishCaught.Raise(fish);
        return fish;
    }

    // Taps until the gauge has raised its event (taps of `fill` each).
    void TapWithFill(float fill) {
        GameManager::Instance().gameConfig->fillAmountOnTap = fill;
        Tap();
    }

    static PlayerFishing& fishing() { return PlayerFishing::Instance(); }
    static platform::Animator& animator() { return *fishing().animator; }
    static bool Param(const char* name) { return animator().GetBool(name); }
    static glm::vec3 HookAt() { return fishing().fishingPole->Hook().transform().Position(); }
    static glm::vec3 TipAt() {
        return fishing().fishingPole->FishingPoleEnd().transform().Position();
    }
    static bool GaugeShown() { return Hud::Instance().catchingfishProgress->ActiveSelf(); }
    static bool PoleShown() { return fishing().fishingPole->gameObject().ActiveSelf(); }
    static bool Walking() { return UIManager::Instance().joystick->ActiveSelf(); }
    static bool HookColliderOn() {
        return fishing().fishingPole->Hook().GetComponent<platform::SphereCollider>()->Enabled();
    }
    static std::string State() { return animator().CurrentStateInfo().name; }
};

TEST_F(PlayerFishingTest, TheCharacterStartsWithThePoleHiddenAndTheOwnedModelsShown) {
    engine->Store().SetInt("ActiveBaitIndex", 2);
    StartLevel(1);
    EXPECT_FALSE(PoleShown());
    EXPECT_FALSE(fishing().IsFishing());
    EXPECT_FALSE(fishing().IsFishOnHook);
    EXPECT_TRUE(fishing().fishingPole->fishingPoleMeshes[0]->ActiveSelf());
    EXPECT_TRUE(fishing().fishingPole->baitMeshes[2]->ActiveSelf());
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(PlayerFishingTest, ACompletedCutStartsFishingAndThrowsTheHookBelowTheHole) {
    StartLevel(1);
    CutAHole();
    EXPECT_TRUE(fishing().IsFishing());
    EXPECT_TRUE(HookColliderOn());
    EXPECT_TRUE(Param("IsFishing"));
    Step();
    EXPECT_EQ(State(), "Fishing");
    StepSeconds(0.45f);
    ExpectNear(HookAt(), TipAt());
    StepSeconds(0.6f);
    ExpectNear(HookAt(), {kHole.x, FishingPole::kHookDepth, kHole.z});
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(PlayerFishingTest, ACatchThatMeetsTheObjectiveCheersAndLetsTheLevelMoveOn) {
    StartLevel(1);
    CutAHole();
    StepSeconds(1.1f);
    Fish& fish = Bite();
    EXPECT_EQ(fishing().fishOnHook.Get(), &fish);
    EXPECT_TRUE(GaugeShown());

    TapWithFill(0.5f);  // 0.5 + 0.5: full in the frame of the tap
    EXPECT_FALSE(GaugeShown());
    EXPECT_TRUE(Param("Cheer"));
    EXPECT_FALSE(Param("IsFishing"));
    EXPECT_TRUE(Param("CatchFish"));
    EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
              "Catch 1\n1/1");
    EXPECT_FALSE(Hud::Instance().iceCuttingButton->ActiveSelf());
    EXPECT_FALSE(Hud::Instance().continueFishingButton->ActiveSelf());

    // Not back to walking: the level manager ends the sub-level instead.
    EXPECT_FALSE(Walking());
    EXPECT_TRUE(fishing().IsFishing());
    EXPECT_TRUE(HookColliderOn());

    // The hook is reeled in after 0.2 s, then the catching animation stops.
    StepSeconds(0.15f);
    ExpectNear(HookAt(), {kHole.x, FishingPole::kHookDepth, kHole.z});
    StepSeconds(1.5f);
    ExpectNear(HookAt(), TipAt());
    EXPECT_FALSE(Param("CatchFish"));

    // The cheer ends 2 s after the catch and takes the landed fish with it.
    EXPECT_EQ(State(), "Cheering");
    EXPECT_TRUE(fishing().fishOnHook);
    StepSeconds(0.4f);
    EXPECT_FALSE(Param("Cheer"));
    EXPECT_EQ(State(), "Walking");
    EXPECT_FALSE(fishing().fishOnHook) << "the landed fish is destroyed";

    StepSeconds(1.5f);  // 3.5 s after the catch: the next objective
    EXPECT_TRUE(Hud::Instance().GetPanel<BigObjectiveBubble>().gameObject().ActiveSelf());
    EXPECT_FALSE(Walking());
    EXPECT_TRUE(PoleShown());
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(PlayerFishingTest, ACatchShortOfTheObjectiveWalksAgainBeforeTheCheerStarts) {
    StartLevel(2);
    bool cheerWhenWalking = true;
    EnableProbe& probe = UIManager::Instance().joystick->AddComponent<EnableProbe>();
    probe.onEnable = [&] { cheerWhenWalking = Param("Cheer"); };
    CutAHole();
    StepSeconds(1.1f);
    Bite();

    TapWithFill(0.5f);
    EXPECT_TRUE(Walking());
    EXPECT_FALSE(cheerWhenWalking) << "walking again inside the level manager's count";
    EXPECT_TRUE(Param("Cheer"));
    EXPECT_FALSE(fishing().IsFishing());
    EXPECT_FALSE(HookColliderOn());
    ExpectNear(HookAt(), TipAt());  // placed on the tip at once
    EXPECT_FALSE(GaugeShown());

    // The reel finds the hook on the tip and ends right after its delay.
    StepSeconds(0.15f);
    EXPECT_TRUE(Param("CatchFish"));
    StepSeconds(0.1f);
    EXPECT_FALSE(Param("CatchFish"));

    StepSeconds(1.8f);
    EXPECT_FALSE(PoleShown());
    EXPECT_FALSE(fishing().fishOnHook) << "the cheer's end destroys the landed fish";
    EXPECT_TRUE(fishing().IsFishOnHook);
    StepSeconds(0.5f);
    EXPECT_FALSE(fishing().IsFishOnHook) << "released 2.5 s after the attempt ended";
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(PlayerFishingTest, AnEmptiedGaugeLetsTheFishGoAndWalksAgain) {
    StartLevel(1);
    CutAHole();
    StepSeconds(1.1f);
    Fish& fish = Bite();

    TapWithFill(0.2f);  // 0.7, drained in about a second
    EXPECT_TRUE(Param("CatchFish"));
    StepSeconds(0.9f);
    EXPECT_TRUE(GaugeShown());
    EXPECT_FALSE(Walking());
    StepSeconds(0.2f);
    EXPECT_FALSE(GaugeShown());
    EXPECT_TRUE(Walking());
    EXPECT_FALSE(fishing().IsFishing());
    EXPECT_FALSE(Param("IsFishing"));
    EXPECT_FALSE(Param("Cheer"));
    ExpectNear(HookAt(), TipAt());
    EXPECT_EQ(Hud::Instance().GetPanel<SmallObjectivePanel>().objectiveText->Text(),
              "Catch 1\n0/1");

    StepSeconds(5.0f);
    EXPECT_FALSE(Param("CatchFish"));
    EXPECT_FALSE(PoleShown());
    EXPECT_EQ(fishing().fishOnHook.Get(), &fish) << "the fleeing fish lives on";
    EXPECT_FALSE(fishing().IsFishOnHook);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(PlayerFishingTest, ReturnHookWaitsThenMovesAFixedStepEveryFrameAndSnapsToTheTip) {
    StartLevel(1);
    animator().SetBool("IsFishing", true);
    animator().SetBool("CatchFish", true);
    fishing().fishingPole->Hook().transform().SetPosition(TipAt() + glm::vec3(0.0f, -1.05f, 0.0f));
    fishing().StartRoutine(fishing().ReturnHook(0.2f));
    Step(11);  // the delay ends with the next frame
    EXPECT_NEAR(glm::distance(HookAt(), TipAt()), 1.05f, 1e-5f);

    // Frame length does not matter: the step is per frame.
    std::vector<float> distances;
    for (int frame = 0; frame < 13; ++frame) {
        Step(1, frame % 2 == 0 ? kFrame : 2 * kFrame);
        distances.push_back(glm::distance(HookAt(), TipAt()));
    }
    const std::vector<float> expected = {0.95f, 0.85f, 0.75f, 0.65f, 0.55f, 0.45f, 0.35f,
                                         0.25f, 0.15f, 0.05f, 0.0f,  0.0f,  0.0f};
    ASSERT_EQ(distances.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(distances[i], expected[i], 1e-4f) << "frame " << i;
    }
    ExpectNear(HookAt(), TipAt(), 1e-6f);
    EXPECT_FALSE(Param("IsFishing"));
    EXPECT_FALSE(Param("CatchFish"));
}

TEST_F(PlayerFishingTest, ReturnHookIsNotStoppedByLeavingTheHole) {
    StartLevel(1);
    CutAHole();
    StepSeconds(1.1f);
    animator().SetBool("CatchFish", true);
    fishing().StartRoutine(fishing().ReturnHook());
    GameManager::Instance().ReturnToWalking();
    ExpectNear(HookAt(), TipAt());
    EXPECT_TRUE(Param("CatchFish"));
    StepSeconds(0.25f);
    EXPECT_FALSE(Param("CatchFish"));
}

TEST_F(PlayerFishingTest, APendingReleaseOfTheHookClearsANewClaim) {
    StartLevel(1);
    CutAHole();
    GameManager::Instance().ReturnToWalking();  // release due 2.5 s later
    StepSeconds(1.0f);
    Hud::Instance().ShowIceCuttingButton();
    CutAHole();
    StepSeconds(0.5f);
    fishing().FishOnHook();  // a fish claims the hook of the new attempt
    StepSeconds(0.9f);
    EXPECT_TRUE(fishing().IsFishOnHook);
    StepSeconds(0.2f);
    EXPECT_FALSE(fishing().IsFishOnHook) << "the old release still runs";
    EXPECT_TRUE(fishing().IsFishing());
}

TEST_F(PlayerFishingTest, CheerAnimationCompletedDestroysOnlyALiveLandedFish) {
    StartLevel(1);
    fishing().CheerAnimationCompleted();  // no fish yet: nothing happens
    Fish& landed = MakeFish(FishColor::Pink, FishSize::Small);
    Fish& other = MakeFish(FishColor::Pink, FishSize::Small);
    fishing().FishOnHook(landed);
    fishing().CheerAnimationCompleted();
    EXPECT_TRUE(fishing().fishOnHook) << "destroyed at the end of the frame";
    Step();
    EXPECT_FALSE(fishing().fishOnHook);
    EXPECT_TRUE(platform::Ref<Fish>(other));
    fishing().CheerAnimationCompleted();  // the fish is gone: nothing happens
    Step();
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(PlayerFishingTest, ADestroyedCharacterNoLongerHearsTheCutterTheFishOrTheGauge) {
    StartLevel(1);
    const std::size_t cut = IceCutter::OnIceCutComplete.SubscriberCount();
    const std::size_t caught = Fish::FishCaught.SubscriberCount();
    const std::size_t filled = CatchingFishProgressBar::OnFilled.SubscriberCount();
    const std::size_t emptied = CatchingFishProgressBar::OnEmptied.SubscriberCount();
    scene().Destroy(fishing().gameObject());
    Step();
    EXPECT_EQ(IceCutter::OnIceCutComplete.SubscriberCount(), cut - 1);
    EXPECT_EQ(Fish::FishCaught.SubscriberCount(), caught - 1);
    EXPECT_EQ(CatchingFishProgressBar::OnFilled.SubscriberCount(), filled - 1);
    EXPECT_EQ(CatchingFishProgressBar::OnEmptied.SubscriberCount(), emptied - 1);
    IceCutter::OnIceCutComplete.Raise();
    CatchingFishProgressBar::OnFilled.Raise();
    CatchingFishProgressBar::OnEmptied.Raise();
}

}  // namespace
