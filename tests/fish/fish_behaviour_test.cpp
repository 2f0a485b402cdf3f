// Fish behaviour on a small lake: the start routine, sensing and losing the hook with the
// objective match and the one-in-five draw, going to the hook, taking it, hanging, being captured
// or escaping, fleeing when another fish takes the hook, SetState, the outline by the player's
// reach, the animation rate, tinting, and a fish template that lacks parts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "core/random.h"
#include "core/scene.h"
#include "engine/engine.h"
#include "fish/fish.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "physics/sphere_collider.h"
#include "player/player_fishing.h"
#include "player/player_hook.h"
#include "render_model/skinned_mesh_renderer.h"
#include "support/fish_scene.h"
#include "support/vector_expect.h"
#include "ui/hud.h"

namespace {

using platform::GameObject;

// Where test fish start: well inside the lake bed, away from the character. [Units: world units]
constexpr glm::vec3 kSpot{10.0f, FishSceneTest::kLakeBed, 10.0f};
// The hook beside a fish, at the depth of a thrown hook: inside its sensing sphere of radius 2.
constexpr glm::vec3 kBeside{1.0f, 0.75f, 0.0f};

// The first seed whose first draw from [0, kHookChanceDraws) is 0 (`zero`) or is not: a replica
// of the engine's random source tells, so the test needs no magic numbers.
std::uint64_t SeedWhoseHookDrawIsZero(bool zero) {
    for (std::uint64_t seed = 1;; ++seed) {
        platform::Random replica(seed);
        if ((replica.Range(0, Fish::kHookChanceDraws) == 0) == zero) {
            return seed;
        }
    }
}

// Records every raise of one of the fish events while it lives.
class EventLog {
  public:
    explicit EventLog(platform::Event<Fish&>& event)
        : _connection(event.Connect([this](Fish& fish) { raisedWith.push_back(&fish); })) {}
    std::vector<Fish*> raisedWith;

  private:
    platform::Connection _connection;
};

class FishBehaviourTest : public FishSceneTest {
  protected:
    // A started fish at kSpot (or `at`) in Wander, standing still while the routine idles (a
    // warp drops its path), with the player at the hole.
    Fish& WanderingFish(FishColor color = FishColor::Blue, FishSize size = FishSize::Small,
                        glm::vec3 at = kSpot) {
        Fish& fish = PlaceFish(at, color, size);
        StartSwimming(fish);
        fish.agent->Warp(fish.transform().Position());
        SetAtTheHole(true);
        return fish;
    }
    // Throws the hook beside the fish, the engine's random source seeded first, and runs frames
    // until the fish senses it.
    void HookEnters(Fish& fish, std::uint64_t seed) {
        engine->Rng().Seed(seed);
        ThrowHookTo(fish.transform().Position() + kBeside);
        ASSERT_TRUE(StepUntil([&] { return fish.HasHookInSight(); }, 0.5f));
    }
    void HookLeaves(Fish& fish) {
        PullHookAway();
        ASSERT_TRUE(StepUntil([&] { return !fish.HasHookInSight(); }, 0.5f));
    }
    // A matching fish that has swum to the hook and waits there.
    Fish& FishWaitingAtTheHook() {
        Fish& fish = WanderingFish();
        HookEnters(fish, SeedWhoseHookDrawIsZero(false));
        EXPECT_EQ(fish.State(), FishState::GoToHook);
        EXPECT_TRUE(StepUntil([&] { return fish.agent->RemainingDistance() <= 0.5f; }, 3.0f));
        return fish;
    }
    // A fish that has taken the hook and hangs from the line (the routine has run through).
    Fish& HangingFish() {
        Fish& fish = FishWaitingAtTheHook();
        EventLog caught(Fish::FishCaught);
        EXPECT_TRUE(StepUntil([&] { return !caught.raisedWith.empty(); }, 3.0f));
        StepSeconds(1.0f);  // the hanging tweens are over
        return fish;
    }
    // The player chooses a spot and a hole is cut with its centre at `hole`: the hook is thrown
    // to the hole's x and z at the depth of a thrown hook.
    void FishAHoleAt(glm::vec3 hole) {
        Hud::Instance().OnSelectSpotButtonPressed();
        GameObject& cut = Create("IceCut");
        cut.transform().SetPosition(hole);
        IceCutter::Instance().LastCut = &cut;
        GameManager::Instance().IceCuttingCompleted();
        IceCutter::OnIceCutComplete.Raise();
    }
    GameObject& CaughtFishParent() { return PlayerHook::Instance().GetCaughtFishParent(); }
    bool AnyColliderEnabled(const Fish& fish) {
        for (auto* collider : fish.gameObject().GetComponentsInChildren<platform::Collider>(true)) {
            if (collider->Enabled()) {
                return true;
            }
        }
        return false;
    }
};

// ---- Start ------------------------------------------------------------------------------------

TEST_F(FishBehaviourTest, StartWaitsForAPhysicsStepThenWandersAndListens) {
    LoadLake();
    const std::size_t listeners = Fish::FishCaught.SubscriberCount();
    Fish& fish = PlaceFish(kSpot);
    fish.exclamationMark->SetActive(true);
    engine->Clock().SetTimeScale(0.0f);  // a frame of no game time has no physics step
    Step();
    EXPECT_FALSE(fish.agent->Enabled());
    EXPECT_FALSE(fish.exclamationMark->ActiveSelf());
    EXPECT_EQ(Fish::FishCaught.SubscriberCount(), listeners);

    engine->Clock().SetTimeScale(1.0f);
    ASSERT_TRUE(StepUntil([&] { return fish.agent->Enabled(); }, 0.1f));
    EXPECT_FLOAT_EQ(fish.agent->Speed(), config.fishSpeed);
    // The height is read with the agent on the lake bed's navigation mesh.
    EXPECT_FLOAT_EQ(fish.DefaultY(), fish.transform().Position().y);
    EXPECT_NEAR(fish.DefaultY(), kLakeBed, 0.11f);
    EXPECT_EQ(fish.outline->VisibleColor(), glm::vec4(0.0f));
    EXPECT_EQ(fish.outline->HiddenColor(), kTints[0]);
    EXPECT_EQ(fish.State(), FishState::Wander);
    EXPECT_EQ(Fish::FishCaught.SubscriberCount(), listeners + 1);

    scene().DestroyImmediate(fish.gameObject());
    EXPECT_EQ(Fish::FishCaught.SubscriberCount(), listeners);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(FishBehaviourTest, FishDestroyedDuringARaiseIsNotCalledBack) {
    LoadLake();
    Fish& first = WanderingFish(FishColor::Blue, FishSize::Small, kSpot);
    // Subscribed between the two fish: it destroys the second one in the middle of the raise.
    Fish* second = nullptr;
    platform::Connection destroyer =
        Fish::FishCaught.Connect([&](Fish&) { scene().DestroyImmediate(second->gameObject()); });
    second = &WanderingFish(FishColor::Blue, FishSize::Small, kSpot + glm::vec3(0, 0, 8));
    Fish::FishCaught.Raise(first);  // under ASan a call on the freed fish would fail here
    EXPECT_EQ(first.State(), FishState::Wander);
}

// ---- Sensing the hook -------------------------------------------------------------------------

TEST_F(FishBehaviourTest, TheObjectiveDecidesWhoGoesToTheHookWhenTheDrawSaysNo) {
    struct Case {
        FishColorTarget target;
        FishSize objectiveSize;
        FishColor color;
        FishSize size;
        FishState expected;
    };
    const Case cases[] = {
        {FishColorTarget::Blue, FishSize::Small, FishColor::Blue, FishSize::Small,
         FishState::GoToHook},
        {FishColorTarget::Blue, FishSize::Small, FishColor::Blue, FishSize::Medium,
         FishState::Wander},
        {FishColorTarget::Blue, FishSize::Small, FishColor::Pink, FishSize::Small,
         FishState::Wander},
        {FishColorTarget::Any, FishSize::Big, FishColor::Yellow, FishSize::Big,
         FishState::GoToHook},
        {FishColorTarget::Different, FishSize::Small, FishColor::Blue, FishSize::Small,
         FishState::Wander},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToName(c.color) + " " + platform::ToName(c.size) + " for " +
                     platform::ToName(c.target) + " " + platform::ToName(c.objectiveSize));
        ResetEngine();
        levels = {Sublevel{{MakeObjective(1, c.target, c.objectiveSize)}}};
        LoadLake();
        Fish& fish = WanderingFish(c.color, c.size);
        HookEnters(fish, SeedWhoseHookDrawIsZero(false));
        EXPECT_EQ(fish.State(), c.expected);
        EXPECT_TRUE(fish.HasHookInSight());
    }
}

TEST_F(FishBehaviourTest, AFishThatDoesNotMatchGoesOnADrawOfZeroDrawnOncePerEntry) {
    LoadLake();
    Fish& fish = WanderingFish(FishColor::Pink);

    // A losing draw: the fish keeps wandering with the hook in sight, and nothing is drawn
    // again while the hook stays inside.
    const std::uint64_t losing = SeedWhoseHookDrawIsZero(false);
    HookEnters(fish, losing);
    StepSeconds(2.0f);
    EXPECT_EQ(fish.State(), FishState::Wander);
    EXPECT_TRUE(fish.HasHookInSight());
    platform::Random replica(losing);
    replica.Range(0, Fish::kHookChanceDraws);
    EXPECT_EQ(engine->Rng().Range(0, 1 << 30), replica.Range(0, 1 << 30));

    // The hook leaves and enters again: a new draw, which this time gives 0.
    HookLeaves(fish);
    EXPECT_EQ(fish.State(), FishState::Wander);
    HookEnters(fish, SeedWhoseHookDrawIsZero(true));
    EXPECT_EQ(fish.State(), FishState::GoToHook);
}

TEST_F(FishBehaviourTest, GoingToTheHookHeadsForWhereTheHookWas) {
    LoadLake();
    Fish& fish = WanderingFish();
    HookEnters(fish, SeedWhoseHookDrawIsZero(false));
    const glm::vec3 hook = Hook().transform().Position();
    Step(3);
    EXPECT_EQ(fish.State(), FishState::GoToHook);
    EXPECT_FLOAT_EQ(fish.agent->Speed(), config.fishSpeed);
    ExpectNear(fish.agent->Destination(), {hook.x, fish.DefaultY(), hook.z}, 0.11f);
    // Moving the hook within the volume does not change the destination.
    Hook().transform().SetPosition(hook + glm::vec3(0.0f, 0.0f, 0.5f));
    Step(3);
    ExpectNear(fish.agent->Destination(), {hook.x, fish.DefaultY(), hook.z}, 0.11f);
}

TEST_F(FishBehaviourTest, OnlyTheHookIsSensedAndNotWhileAFishHoldsIt) {
    LoadLake();
    Fish& fish = WanderingFish();

    GameObject& stone = Create("Stone");
    stone.AddComponent<platform::SphereCollider>().SetRadius(0.1f);
    stone.transform().SetPosition(fish.transform().Position() + kBeside);
    StepSeconds(0.5f);
    EXPECT_FALSE(fish.HasHookInSight());
    EXPECT_EQ(fish.State(), FishState::Wander);
    scene().DestroyImmediate(stone);

    // While the hook is claimed the entry is ignored altogether, so the fish does not flee when
    // the claiming fish hangs from the line.
    PlayerFishing::Instance().IsFishOnHook = true;
    ThrowHookTo(fish.transform().Position() + kBeside);
    StepSeconds(0.5f);
    EXPECT_FALSE(fish.HasHookInSight());
    EXPECT_EQ(fish.State(), FishState::Wander);
    Fish& other = PlaceFish(kSpot + glm::vec3(0, 0, 8));
    Fish::FishCaught.Raise(other);
    EXPECT_EQ(fish.State(), FishState::Wander);
}

TEST_F(FishBehaviourTest, InOtherStatesTheHookIsOnlyNotedAndLosingItChangesNothing) {
    for (const FishState state : {FishState::Flee, FishState::FightBack}) {
        SCOPED_TRACE(platform::ToName(state));
        ResetEngine();
        LoadLake();
        Fish& fish = WanderingFish();
        fish.SetState(state);
        HookEnters(fish, SeedWhoseHookDrawIsZero(true));
        EXPECT_EQ(fish.State(), state);
        HookLeaves(fish);
        EXPECT_EQ(fish.State(), state);
    }
}

// ---- At the hook ------------------------------------------------------------------------------

TEST_F(FishBehaviourTest, LosingTheHookWhileWaitingAtItSendsTheFishBackToWander) {
    config.fishEatHookTimeRange = glm::vec3(3.0f, 3.0f, 0.0f);
    LoadLake();
    Fish& fish = FishWaitingAtTheHook();
    StepSeconds(1.0f);
    HookLeaves(fish);
    EXPECT_EQ(fish.State(), FishState::Wander);
    StepSeconds(4.0f);
    EXPECT_EQ(fish.State(), FishState::Wander);
    EXPECT_FALSE(PlayerFishing::Instance().IsFishOnHook);
}

TEST_F(FishBehaviourTest, AtTheEndOfTheWaitTheFishFleesWhenThePlayerLeftOrTheHookIsTaken) {
    for (const bool playerLeft : {true, false}) {
        SCOPED_TRACE(playerLeft ? "player left the hole" : "hook taken by another fish");
        ResetEngine();
        LoadLake();
        EventLog caught(Fish::FishCaught);
        Fish& fish = FishWaitingAtTheHook();
        if (playerLeft) {
            SetAtTheHole(false);
        } else {
            PlayerFishing::Instance().IsFishOnHook = true;
        }
        ASSERT_TRUE(StepUntil([&] { return fish.State() != FishState::GoToHook; }, 2.0f));
        EXPECT_EQ(fish.State(), FishState::Flee);
        EXPECT_TRUE(caught.raisedWith.empty());
        EXPECT_EQ(fish.transform().Parent(), &level().transform());
    }
}

TEST_F(FishBehaviourTest, LeavingTheHoleWhileAFishWaitsAtTheHookLetsItWaitThenFlee) {
    struct Case {
        const char* then;
        std::function<void(Fish& fish)> play;  // after the player has left
        FishState atTheEndOfTheWait;
    };
    const Case cases[] = {
        {"stays away", [](Fish&) {}, FishState::Flee},
        {"fishes another hole", [this](Fish&) { FishAHoleAt(kSpot + glm::vec3(0, 0, 30)); },
         FishState::Flee},
        {"fishes beside the fish again",
         [this](Fish& fish) { FishAHoleAt(fish.transform().Position() + kBeside); },
         FishState::EatHook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then);
        ResetEngine();
        config.fishEatHookTimeRange = glm::vec3(4.0f, 4.0f, 0.0f);
        LoadLake();
        Fish& fish = FishWaitingAtTheHook();
        StepSeconds(1.0f);
        Hud::Instance().OnContinueFisshingButtonPressed();  // back to walking: StopFishing
        EXPECT_FALSE(PlayerFishing::Instance().IsFishing());
        StepSeconds(0.5f);
        EXPECT_EQ(fish.State(), FishState::GoToHook) << "waits out its time";
        EXPECT_FALSE(fish.HasHookInSight()) << "the hook is out of the water";
        c.play(fish);
        StepSeconds(1.5f);  // the new hook, if any, has been thrown
        EXPECT_EQ(fish.State(), FishState::GoToHook);
        EXPECT_TRUE(StepUntil([&] { return fish.State() != FishState::GoToHook; }, 1.5f));
        EXPECT_EQ(fish.State(), c.atTheEndOfTheWait);
        EXPECT_TRUE(engine->Errors().Empty()) << engine->Errors().Entries().front().message;
    }
}

TEST_F(FishBehaviourTest, AfterThePlayerLeavesNoFishHasTheHookInSight) {
    LoadLake();
    Fish& fish = WanderingFish(FishColor::Pink);
    HookEnters(fish, SeedWhoseHookDrawIsZero(false));  // loses the draw: wanders with it in sight
    Hud::Instance().OnContinueFisshingButtonPressed();
    EXPECT_FALSE(fish.HasHookInSight());
    Fish& other = PlaceFish(kSpot + glm::vec3(0, 0, 8));
    Fish::FishCaught.Raise(other);  // a later catch elsewhere
    EXPECT_EQ(fish.State(), FishState::Wander);
}

TEST_F(FishBehaviourTest, TakingTheHookClaimsItHangsFromTheLineThenRaisesFishCaught) {
    LoadLake();
    Fish& fish = FishWaitingAtTheHook();
    GameObject* parentWhenRaised = nullptr;
    bool collidersOnWhenRaised = true;
    platform::Connection watch = Fish::FishCaught.Connect([&](Fish& caught) {
        parentWhenRaised = &caught.transform().Parent()->gameObject();
        collidersOnWhenRaised = AnyColliderEnabled(caught);
    });
    ASSERT_TRUE(StepUntil([&] { return fish.State() == FishState::EatHook; }, 2.0f));
    EXPECT_TRUE(PlayerFishing::Instance().IsFishOnHook);
    ASSERT_TRUE(StepUntil([&] { return parentWhenRaised != nullptr; }, 0.5f));
    EXPECT_EQ(parentWhenRaised, &CaughtFishParent());
    EXPECT_FALSE(collidersOnWhenRaised);
    EXPECT_EQ(PlayerFishing::Instance().fishOnHook, &fish);

    StepSeconds(1.0f);
    EXPECT_EQ(fish.State(), FishState::EatHook);  // until the catch gauge decides
    ExpectNear(fish.transform().LocalPosition(), {0, 0, 0});
    ExpectNear(fish.transform().LocalEulerAngles(), {0, 0, 0});
    EXPECT_FALSE(fish.agent->Enabled());
    EXPECT_FALSE(fish.animator->Enabled());
    EXPECT_TRUE(fish.rb->IsKinematic());
    EXPECT_FALSE(fish.rb->UseGravity());
    EXPECT_FLOAT_EQ(fish.animator->Speed(), 0.0f);
}

TEST_F(FishBehaviourTest, OfTwoFishAtTheHookTheFirstTakesItAndTheOtherFlees) {
    LoadLake();
    Fish& nearer = WanderingFish();
    Fish& farther = WanderingFish();
    // Both stand still (a warp drops the path) on either side of the hook, 1 and 1.6 units away.
    nearer.agent->Warp(kSpot);
    farther.agent->Warp(kSpot + glm::vec3(2.6f, 0.0f, 0.0f));
    EventLog caught(Fish::FishCaught);
    ThrowHookTo(kSpot + glm::vec3(1.0f, 0.75f, 0.0f));
    ASSERT_TRUE(
        StepUntil([&] { return nearer.HasHookInSight() && farther.HasHookInSight(); }, 0.5f));
    EXPECT_EQ(nearer.State(), FishState::GoToHook);
    EXPECT_EQ(farther.State(), FishState::GoToHook);

    ASSERT_TRUE(StepUntil([&] { return !caught.raisedWith.empty(); }, 4.0f));
    ASSERT_EQ(caught.raisedWith, std::vector<Fish*>{&nearer});
    Fish& winner = nearer;
    Fish& loser = farther;
    EXPECT_EQ(winner.State(), FishState::EatHook);
    EXPECT_EQ(loser.State(), FishState::Flee);
    StepSeconds(3.0f);
    EXPECT_EQ(caught.raisedWith.size(), 1u);
    EXPECT_EQ(loser.State(), FishState::Wander);
}

TEST_F(FishBehaviourTest, EatingAnAlreadyClaimedHookMeansFleeing) {
    LoadLake();
    EventLog caught(Fish::FishCaught);
    Fish& fish = WanderingFish();
    PlayerFishing::Instance().IsFishOnHook = true;
    fish.SetState(FishState::EatHook);
    EXPECT_EQ(fish.State(), FishState::Flee);
    StepSeconds(0.5f);
    EXPECT_TRUE(caught.raisedWith.empty());
    EXPECT_TRUE(fish.agent->Enabled());
    EXPECT_EQ(fish.transform().Parent(), &level().transform());
}

// ---- Another fish takes the hook --------------------------------------------------------------

TEST_F(FishBehaviourTest, AFishWithTheHookInSightFleesWhenAnotherIsCaught) {
    struct Case {
        const char* name;
        bool hookInSight;
        bool raisedForItself;
        FishState expected;
    };
    const Case cases[] = {
        {"hook in sight, another fish", true, false, FishState::Flee},
        {"hook in sight, itself", true, true, FishState::Wander},
        {"hook not in sight", false, false, FishState::Wander},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        LoadLake();
        Fish& fish = WanderingFish(FishColor::Pink);  // loses the draw below: keeps wandering
        Fish& other = PlaceFish(kSpot + glm::vec3(0, 0, 8));
        if (c.hookInSight) {
            HookEnters(fish, SeedWhoseHookDrawIsZero(false));
        }
        Fish::FishCaught.Raise(c.raisedForItself ? fish : other);
        EXPECT_EQ(fish.State(), c.expected);
    }
}

TEST_F(FishBehaviourTest, AFleeingFishIsNotRestartedByAnotherCatch) {
    LoadLake();
    Fish& fish = WanderingFish(FishColor::Pink);
    Fish& other = PlaceFish(kSpot + glm::vec3(0, 0, 8));
    HookEnters(fish, SeedWhoseHookDrawIsZero(false));
    Fish::FishCaught.Raise(other);
    ASSERT_EQ(fish.State(), FishState::Flee);
    StepSeconds(1.0f);
    Fish::FishCaught.Raise(other);
    StepSeconds(1.1f);  // 2.1 s after the first flight began
    EXPECT_EQ(fish.State(), FishState::Wander);
}

// ---- Fleeing, capture and escape --------------------------------------------------------------

TEST_F(FishBehaviourTest, FleeingSwimsStraightBackFastForTwoSecondsThenWanders) {
    LoadLake();
    Fish& fish = WanderingFish();
    fish.SetState(FishState::FightBack);  // holds still: no routine
    fish.agent->ResetPath();
    Step();
    const glm::vec3 start = fish.transform().Position();
    const glm::vec3 back = -fish.transform().Forward() * config.fishFleeDistance;
    fish.SetState(FishState::Flee);
    Step(2);  // past the height reset
    EXPECT_FLOAT_EQ(fish.agent->Speed(), config.fishSpeed * config.fishFleeSpeedMultiplier);
    ExpectNear(fish.agent->Destination(), {start.x + back.x, fish.DefaultY(), start.z + back.z},
               0.11f);
    StepSeconds(1.8f);
    EXPECT_EQ(fish.State(), FishState::Flee);
    StepSeconds(0.3f);
    EXPECT_EQ(fish.State(), FishState::Wander);
    EXPECT_FLOAT_EQ(fish.agent->Speed(), config.fishSpeed);
}

TEST_F(FishBehaviourTest, AFilledGaugeCapturesTheFishWhichShrinksAndIsDestroyed) {
    LoadLake();
    Fish& fish = HangingFish();
    EventLog captured(Fish::FishCaptured);
    EventLog ranAway(Fish::FishRanAway);
    platform::Ref<GameObject> object = fish.gameObject();
    fish.outline->SetEnabled(true);
    fish.OnCatchGaugeFilled();
    EXPECT_EQ(fish.State(), FishState::Captured);
    EXPECT_EQ(captured.raisedWith, std::vector<Fish*>{&fish});
    EXPECT_TRUE(ranAway.raisedWith.empty());
    EXPECT_FALSE(fish.outline->Enabled());
    EXPECT_EQ(fish.transform().Parent(), &CaughtFishParent().transform());

    StepSeconds(Fish::kCapturedShowDuration - 0.1f);
    ExpectNear(fish.transform().LocalScale(), glm::vec3(1.0f));
    StepSeconds(0.8f);  // the shrink began its time on show and a frame after the capture
    ExpectNear(fish.transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_TRUE(object);
    StepSeconds(0.5f);  // destroyed 1 s after the routine's end
    EXPECT_FALSE(object);
}

TEST_F(FishBehaviourTest, TheLandedFishHasShrunkAwayBeforeTheCheerRemovesIt) {
    LoadLake();
    Fish& fish = HangingFish();
    platform::Ref<GameObject> object = fish.gameObject();
    PlayerFishing::Instance().CaughtFish();  // the gauge fills: captured, and the cheer begins
    ASSERT_EQ(fish.State(), FishState::Captured);

    // Shown on the line, then shrinking away: all of it within the cheer, whose end (2 s after
    // the catch, a moment the game's state depends on) removes the fish.
    StepSeconds(Fish::kCapturedShowDuration + 0.1f);
    ASSERT_TRUE(object) << "removed before its shrink began";
    EXPECT_LT(fish.transform().LocalScale().x, 1.0f);
    StepSeconds(PlayerFishing::kCheerDuration - Fish::kCapturedShowDuration - 0.15f);
    ASSERT_TRUE(object) << "removed before its shrink ended";
    EXPECT_LT(fish.transform().LocalScale().x, 0.01f);
    StepSeconds(0.1f);
    EXPECT_FALSE(object) << "removed as the cheer ends";
}

TEST_F(FishBehaviourTest, AnEscapedFishFleesWandersOnAndNeverSensesTheHookAgain) {
    LoadLake();
    Fish& fish = HangingFish();
    EventLog captured(Fish::FishCaptured);
    EventLog ranAway(Fish::FishRanAway);
    fish.OnCatchGaugeEmpty();
    EXPECT_EQ(fish.State(), FishState::Flee);
    EXPECT_EQ(ranAway.raisedWith, std::vector<Fish*>{&fish});
    EXPECT_TRUE(captured.raisedWith.empty());
    EXPECT_EQ(fish.transform().Parent(), &level().transform());
    StepSeconds(0.5f);
    EXPECT_NEAR(fish.transform().Position().y, fish.DefaultY(), 1e-4f);
    EXPECT_TRUE(fish.agent->Enabled());

    ASSERT_TRUE(StepUntil([&] { return fish.State() == FishState::Wander; }, 2.0f));
    Fish::FishCaught.Raise(PlaceFish(kSpot + glm::vec3(0, 0, 8)));  // a later catch
    EXPECT_EQ(fish.State(), FishState::Wander) << "it lost sight of the hook when it took it";
    // What taking the hook changed stays: no colliders, a kinematic body, no animation.
    EXPECT_FALSE(AnyColliderEnabled(fish));
    EXPECT_TRUE(fish.rb->IsKinematic());
    EXPECT_FALSE(fish.animator->Enabled());

    PlayerFishing::Instance().IsFishOnHook = false;
    for (int entry = 0; entry < 2; ++entry) {
        engine->Rng().Seed(SeedWhoseHookDrawIsZero(true));
        ThrowHookTo(fish.transform().Position() + kBeside);
        StepSeconds(0.5f);
        EXPECT_FALSE(fish.HasHookInSight());
        EXPECT_EQ(fish.State(), FishState::Wander);
        PullHookAway();
        StepSeconds(0.2f);
    }
}

TEST_F(FishBehaviourTest, TheGaugeChangesNothingUnlessTheFishEatsTheHook) {
    const FishState states[] = {FishState::Wander, FishState::GoToHook, FishState::Flee,
                                FishState::FightBack, FishState::Captured};
    for (const FishState state : states) {
        for (const bool filled : {true, false}) {
            SCOPED_TRACE(platform::ToName(state) + (filled ? " filled" : " emptied"));
            ResetEngine();
            LoadLake();
            Fish& fish = WanderingFish();
            fish.SetState(state);
            Step();
            EventLog captured(Fish::FishCaptured);
            EventLog ranAway(Fish::FishRanAway);
            if (filled) {
                fish.OnCatchGaugeFilled();
            } else {
                fish.OnCatchGaugeEmpty();
            }
            EXPECT_EQ(fish.State(), state);
            EXPECT_TRUE(captured.raisedWith.empty());
            EXPECT_TRUE(ranAway.raisedWith.empty());
        }
    }
}

// ---- SetState ---------------------------------------------------------------------------------

TEST_F(FishBehaviourTest, TheSameStateRestartsItsRoutineOnlyWhenForced) {
    LoadLake();
    Fish& fish = WanderingFish();
    // Wander's first step puts the fish back under its level: a sign that the routine started.
    fish.transform().SetParent(nullptr);
    fish.SetState(FishState::Wander);
    EXPECT_EQ(fish.transform().Parent(), nullptr);
    fish.SetState(FishState::Wander, true);
    EXPECT_EQ(fish.transform().Parent(), &level().transform());
}

TEST_F(FishBehaviourTest, FightBackRunsNoRoutine) {
    LoadLake();
    Fish& fish = WanderingFish();
    fish.SetState(FishState::FightBack);
    fish.transform().SetParent(nullptr);
    StepSeconds(3.0f);
    EXPECT_EQ(fish.State(), FishState::FightBack);
    EXPECT_EQ(fish.transform().Parent(), nullptr);
}

// ---- Per-frame update -------------------------------------------------------------------------

TEST_F(FishBehaviourTest, TheOutlineFollowsThePlayerCrossingTenUnits) {
    LoadLake();
    Fish& fish = WanderingFish();
    fish.SetState(FishState::FightBack);
    fish.agent->SetEnabled(false);  // stands exactly where it is put
    fish.transform().SetPosition({2.0f, -1.0f, 3.0f});
    struct Case {
        float distance;  // [Units: world units]
        bool outlined;
    };
    const Case cases[] = {{12.0f, false}, {10.0f, true}, {10.001f, false}, {4.0f, true}};
    for (const Case& c : cases) {
        Player().SetPosition({2.0f + c.distance, -1.0f, 3.0f});
        Step();
        EXPECT_EQ(fish.outline->Enabled(), c.outlined) << c.distance;
    }
    // Switched elsewhere, the outline holds until the player crosses the distance again.
    fish.outline->SetEnabled(false);
    Step(3);
    EXPECT_FALSE(fish.outline->Enabled());
    Player().SetPosition({30.0f, -1.0f, 3.0f});
    Step();
    Player().SetPosition({5.0f, -1.0f, 3.0f});
    Step();
    EXPECT_TRUE(fish.outline->Enabled());
}

TEST_F(FishBehaviourTest, TheAnimationRateFollowsTheSwimmingSpeed) {
    LoadLake();
    // High above the lake bed the agent finds no mesh and leaves the fish where it is put.
    Fish& fish = WanderingFish(FishColor::Blue, FishSize::Small, {0.0f, 50.0f, 0.0f});
    fish.SetState(FishState::FightBack);
    struct Case {
        float step;  // per frame of kFrameTime [Units: world units]
        bool agentOn;
        float rate;
    };
    // Steps and frame time are exact binary fractions, so 0.0625 per 0.3125 s is exactly 0.2.
    constexpr float kFrameTime = 0.3125f;
    const Case cases[] = {{0.0f, true, 0.5f},
                          {0.05859375f, true, 0.5f},  // 0.1875 units/s
                          {0.0625f, true, 1.0f},      // 0.2 units/s
                          {0.5f, true, 1.0f},
                          {0.5f, false, 0.0f}};
    for (const Case& c : cases) {
        fish.agent->SetEnabled(c.agentOn);
        for (int frame = 0; frame < 3; ++frame) {
            fish.transform().SetPosition(fish.transform().Position() + glm::vec3(c.step, 0, 0));
            Step(1, kFrameTime);
        }
        EXPECT_FLOAT_EQ(fish.animator->Speed(), c.rate) << c.step / kFrameTime;
    }
}

// ---- Tinting ----------------------------------------------------------------------------------

TEST_F(FishBehaviourTest, DataGivesTheBodyItsOwnMaterialAndTheTintReplacesItsColour) {
    LoadLake();
    const platform::Asset<FishData> blue = species[0];
    platform::GameObject& object = level().objectPool->Get(blue->Prefab, &level().transform());
    platform::GameObject& neighbour = level().objectPool->Get(blue->Prefab, &level().transform());
    Fish& fish = *object.GetComponent<Fish>();
    auto& body = *object.GetComponentInChildren<platform::SkinnedMeshRenderer>();
    auto& neighbourBody = *neighbour.GetComponentInChildren<platform::SkinnedMeshRenderer>();
    const glm::vec4 shared = neighbourBody.sharedMaterial->color;

    fish.SetData(blue);
    EXPECT_EQ(fish.Data(), blue);
    EXPECT_TRUE(body.HasOwnMaterial());
    EXPECT_EQ(body.sharedMaterial->color, blue->Color);
    EXPECT_EQ(neighbourBody.sharedMaterial->color, shared);

    const glm::vec4 tint(0.2f, 0.4f, 0.6f, 1.0f);
    fish.outline->SetEnabled(true);
    fish.InitializeColor(tint);
    EXPECT_EQ(fish.FishRGBColor(), tint);
    EXPECT_EQ(body.sharedMaterial->color, tint);
    EXPECT_EQ(fish.outline->HiddenColor(), tint);
    EXPECT_FALSE(fish.outline->Enabled());
    EXPECT_EQ(neighbourBody.sharedMaterial->color, shared);
}

TEST_F(FishBehaviourTest, FishOfOneSpeciesAndTintShareOneBodyMaterialAlsoWhenReused) {
    LoadLake();
    auto body = [](Fish& fish) -> platform::SkinnedMeshRenderer& {
        return *fish.gameObject().GetComponentInChildren<platform::SkinnedMeshRenderer>();
    };
    Fish& first = PlaceFish(kSpot);
    Fish& second = PlaceFish(kSpot + glm::vec3(0, 0, 8));
    Fish& pink = PlaceFish(kSpot + glm::vec3(8, 0, 0), FishColor::Pink);
    EXPECT_TRUE(body(first).HasOwnMaterial());
    EXPECT_TRUE(body(second).HasOwnMaterial());
    EXPECT_EQ(body(first).sharedMaterial, body(second).sharedMaterial);
    EXPECT_EQ(body(first).sharedMaterial->color, kTints[0]);
    EXPECT_NE(body(pink).sharedMaterial, body(first).sharedMaterial);
    EXPECT_EQ(body(pink).sharedMaterial->color, kTints[1]);

    // A pooled fish lent again is tinted from its species' material, not from its old tint.
    level().objectPool->Release(first.gameObject());
    Fish& again = PlaceFish(kSpot);
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(body(again).sharedMaterial, body(second).sharedMaterial);
    EXPECT_EQ(body(again).sharedMaterial->color, kTints[0]);
}

// Fish alike share what they have in common, yet a change to one fish reaches only that fish:
// its tint, its species, and the parent it returns to.
TEST_F(FishBehaviourTest, FishAlikeKeepTheirOwnTintSpeciesAndHomeWhenOneChanges) {
    LoadLake();
    Fish& first = PlaceFish(kSpot);
    Fish& twin = PlaceFish(kSpot + glm::vec3(0, 0, 8));
    Fish& housed = PlaceFish(kSpot + glm::vec3(8, 0, 0));
    GameObject& home = Create("Home", &level().transform());
    housed.transform().SetParent(&home.transform(), true);
    StartSwimming(first);

    first.InitializeColor(kTints[2]);
    first.SetData(species[1]);
    EXPECT_EQ(first.FishRGBColor(), kTints[2]);
    EXPECT_EQ(first.Data(), species[1]);
    EXPECT_EQ(twin.FishRGBColor(), kTints[0]);
    EXPECT_EQ(twin.Data(), species[0]);

    // Wander's first step puts each fish back under the parent it started under.
    for (Fish* fish : {&first, &housed}) {
        fish->transform().SetParent(nullptr, true);
        fish->SetState(FishState::Wander, true);
    }
    EXPECT_EQ(first.transform().Parent(), &level().transform());
    EXPECT_EQ(housed.transform().Parent(), &home.transform());
}

TEST_F(FishBehaviourTest, AFishWithoutItsTemplatePartsSaysWhatIsMissingAndStaysStill) {
    LoadLake();
    Fish& bare = Create("BareFish").AddComponent<Fish>();
    Step(5);
    ASSERT_EQ(engine->Errors().Entries().size(), 1u);
    EXPECT_TRUE(engine->Errors().Contains(
        "fish 'BareFish' lacks template parts (exclamationMark, velocity, animator, renderer, "
        "rb, agent, outline)"));
    EXPECT_FALSE(bare.Enabled());
}

}  // namespace
