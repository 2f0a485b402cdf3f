// The pole: owned pole and bait models (shown from the store, unlocked one at a time, kept
// across runs), the hook's collider, the throw into the latest hole, the reset to the tip and the
// line drawn while the pole is shown.
#include "player/fishing_pole.h"

#include <gtest/gtest.h>

#include "ice_cutting/ice_cutter.h"
#include "physics/sphere_collider.h"
#include "render_model/line_renderer.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::Ref;

// Builds a pole whose tip, hook and models are its children, plus a finished cut for the throw to
// aim at. Most of the model tests work through the index in the engine's store:
// InitializePoleAndBait reads it and shows the matching model, and an unlock moves it on. The
// throw tests depend on frame timing, half a second of waiting and then half a second of flight.
class FishingPoleTest : public EngineTest {
  protected:
    // Where the pole's tip is. [Units: world units]
    static constexpr glm::vec3 kTip{1.0f, 2.0f, 1.5f};

    FishingPoleTest() {
        platform::Scene::BuildScope scope(scene());
        pole = &Create("Pole").AddComponent<FishingPole>();
        pole->fishingLine = &pole->gameObject().AddComponent<platform::LineRenderer>();
        pole->fishingPoleEnd = &Create("Tip", &pole->transform());
        pole->fishingPoleEnd->transform().SetPosition(kTip);
        pole->hook = &Create("Hook", &pole->transform());
        pole->hook->transform().SetPosition(kTip);
        collider = &pole->hook->AddComponent<platform::SphereCollider>();
        cut = &Create("Center");
        // The hole's height of 0.1 differs from the depth the hook ends at, -0.25, so a throw that
        // copied the hole's height would be noticed.
        cut->transform().SetPosition({3.0f, 0.1f, -2.0f});
        IceCutter::Instance().LastCut = cut;
        // The two lists differ in length, three poles and two baits, so a limit taken from the
        // wrong list shows up.
        for (int i = 0; i < 3; ++i) {
            pole->fishingPoleMeshes.emplace_back(&Create("pole", &pole->transform()));
        }
        for (int i = 0; i < 2; ++i) {
            pole->baitMeshes.emplace_back(&Create("bait", &pole->transform()));
        }
    }

    static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& models) {
        std::vector<bool> shown;
        for (const auto& model : models) {
            // Reads the model's own switch, which does not depend on whether the pole above it is
            // shown.
            shown.push_back(model->ActiveSelf());
        }
        return shown;
    }

    glm::vec3 HookAt() const { return pole->Hook().transform().Position(); }

    FishingPole* pole = nullptr;
    platform::SphereCollider* collider = nullptr;
    platform::GameObject* cut = nullptr;
};

TEST_F(FishingPoleTest, FirstRunShowsModelZeroOfEach) {
    // Nothing has been stored yet, and a missing index counts as 0.
    pole->InitializePoleAndBait();
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{true, false}));
}

TEST_F(FishingPoleTest, UnlocksAdvanceOneAtATimeAndStopAtTheLast) {
    pole->InitializePoleAndBait();
    // The index goes from 0 to 1 to 2, the last of three models, and is written to the store on
    // the way.
    pole->UnlockNewFishingPole();
    pole->UnlockNewFishingPole();
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 2);
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{false, false, true}));
    pole->UnlockNewFishingPole();  // past the last: hidden, index kept
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 2);
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{false, false, false}));
    pole->InitializePoleAndBait();  // the next start shows it again
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{false, false, true}));
}

TEST_F(FishingPoleTest, PoleAndBaitUnlockIndependently) {
    pole->InitializePoleAndBait();
    pole->UnlockNewBait();
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{false, true}));
    EXPECT_EQ(pole->ActiveFishingPoleIndex(), 0);
    EXPECT_EQ(pole->ActiveBaitIndex(), 1);
}

TEST_F(FishingPoleTest, StoredIndexOutsideTheListShowsNoModel) {
    // With two bait models the valid indices are 0 and 1, so 5 matches none and all of them stay
    // hidden.
    engine->Store().SetInt("ActiveBaitIndex", 5);
    pole->InitializePoleAndBait();
    EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{false, false}));
}

// An unlock from such an index keeps it and throws nothing: the sub-level's completion goes on to
// save its progress, so the player gets past that sub-level.
TEST_F(FishingPoleTest, UnlockFromAStoredIndexOutsideTheListKeepsIt) {
    // One index lies above the list and one below. For -1 a plain step forward would land on the
    // valid 0, but the unlock must leave it at -1.
    for (const int stored : {5, -1}) {
        SCOPED_TRACE(stored);
        engine->Store().SetInt("ActiveBaitIndex", stored);
        pole->InitializePoleAndBait();
        EXPECT_NO_THROW(pole->UnlockNewBait());
        EXPECT_EQ(engine->Store().GetInt("ActiveBaitIndex"), stored);
        EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{false, false}));
    }
}

TEST_F(FishingPoleTest, UnlocksAreKeptInTheSaveFile) {
    TempFolder folder;
    // Each call plays one run of the game on a new engine, so the save file is all that carries
    // the unlocks across. The fixture's own pole goes with the first engine, so the steps use the
    // pole passed to them.
    auto runOnSaveFile = [&](auto&& play) {
        platform::EngineOptions options;
        options.saveFile = folder.Path() / "save.db";
        // Ends the old engine before the new one is built. The assignment below would by itself
        // construct the new engine first, and two would exist at once on the same save file.
        engine = nullptr;
        engine = std::make_unique<platform::Engine>(std::move(options));
        FishingPole& saved = Create("Pole").AddComponent<FishingPole>();
        for (int i = 0; i < 3; ++i) {
            saved.fishingPoleMeshes.emplace_back(&Create("pole", &saved.transform()));
            saved.baitMeshes.emplace_back(&Create("bait", &saved.transform()));
        }
        saved.InitializePoleAndBait();
        play(saved);
    };
    runOnSaveFile([](FishingPole& saved) {
        // From a fresh file the pole goes from 0 to 1 and the bait from 0 to 2; different counts
        // show that the two are saved under separate indices.
        saved.UnlockNewFishingPole();
        saved.UnlockNewBait();
        saved.UnlockNewBait();
    });
    runOnSaveFile([](FishingPole& saved) {
        EXPECT_EQ(saved.ActiveFishingPoleIndex(), 1);
        EXPECT_EQ(saved.ActiveBaitIndex(), 2);
        EXPECT_EQ(Shown(saved.fishingPoleMeshes), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(Shown(saved.baitMeshes), (std::vector<bool>{false, false, true}));
    });
}

TEST_F(FishingPoleTest, HookColliderIsSwitchedBothWays) {
    pole->EnableHookCollider(false);
    EXPECT_FALSE(collider->Enabled());
    pole->EnableHookCollider(true);
    EXPECT_TRUE(collider->Enabled());
}

TEST_F(FishingPoleTest, AHookWithoutAColliderIsReportedByName) {
    // Takes away the hook that has a collider, so the pole is left with one that has none.
    scene().DestroyImmediate(collider->gameObject());
    pole->hook = &Create("BareHook");
    try {
        pole->EnableHookCollider(true);
        FAIL() << "expected an error";
    } catch (const platform::EmptyReferenceError& error) {
        EXPECT_STREQ(error.what(), "the hook 'BareHook' has no sphere collider for fish to sense");
    }
}

TEST_F(FishingPoleTest, ThrowWaitsHalfASecondThenFliesHalfASecondBelowTheHole) {
    pole->MoveHookToPos();
    Step(29);  // the wait ends with the next frame
    ExpectNear(HookAt(), kTip);
    // Half-way in time the hook must lie strictly between the tip's height of 2 and the final
    // depth; a jump straight to the end would fail here.
    StepSeconds(0.25f);  // half-way through the flight, eased out
    EXPECT_LT(HookAt().y, kTip.y);
    EXPECT_GT(HookAt().y, FishingPole::kHookDepth);
    StepSeconds(0.25f);
    ExpectNear(HookAt(), {3.0f, -0.25f, -2.0f});  // at a fixed depth, whatever the hole's height
}

TEST_F(FishingPoleTest, ThrowTakesTheLatestCutWhenItFliesAndDoesNotWaitForTheFlight) {
    // Starts the routine directly instead of through MoveHookToPos, to get a handle that tells
    // when it ends.
    const platform::RoutineHandle routine = pole->StartRoutine(pole->ThrowHookRoutine());
    // Still within the half second of waiting, so the cut set next must replace the first one as
    // the target.
    StepSeconds(0.3f);
    platform::GameObject& later = Create("Center");
    later.transform().SetPosition({-4.0f, 2.0f, 5.0f});
    IceCutter::Instance().LastCut = &later;
    StepSeconds(0.21f);
    // At 0.51 seconds the flight has barely begun, yet the routine is over: code that waits for it
    // must not take the hook as landed.
    EXPECT_FALSE(pole->IsRoutineRunning(routine));
    StepSeconds(0.5f);
    ExpectNear(HookAt(), {-4.0f, -0.25f, 5.0f});
}

TEST_F(FishingPoleTest, ResetPutsTheHookOnTheTipButARunningFlightStillEndsBelowTheHole) {
    pole->Hook().transform().SetPosition({9.0f, 9.0f, 9.0f});
    pole->ResetHookPos();
    ExpectNear(HookAt(), kTip);
    pole->MoveHookToPos();
    // The wait ends at 0.5 seconds, so the reset comes about 0.2 seconds into the flight.
    StepSeconds(0.7f);
    pole->ResetHookPos();
    ExpectNear(HookAt(), kTip);
    // At 1.1 seconds the flight is past its end at 1.0. The reset sets the position without
    // cancelling the flight, which goes on moving the hook to the hole.
    StepSeconds(0.4f);
    ExpectNear(HookAt(), {3.0f, -0.25f, -2.0f});
}

TEST_F(FishingPoleTest, TheLineRunsFromTheHookToTheTipEveryFrameWhileShown) {
    const auto& line = *pole->fishingLine;
    pole->Hook().transform().SetPosition({2.0f, -0.25f, 3.0f});
    Step();
    // Checked with ASSERT because the reads below need both points: 0 is the hook and 1 the tip.
    ASSERT_EQ(line.PositionCount(), 2);
    ExpectNear(line.GetPosition(0), {2.0f, -0.25f, 3.0f});
    ExpectNear(line.GetPosition(1), kTip);
    pole->transform().SetPosition({0.0f, 0.0f, 1.0f});  // the tip moves with the pole
    Step();
    ExpectNear(line.GetPosition(1), kTip + glm::vec3(0.0f, 0.0f, 1.0f));

    pole->gameObject().SetActive(false);
    // Keeps the last point drawn, because the hook is moved next while the pole is hidden and the
    // line must not follow.
    const glm::vec3 drawnHook = line.GetPosition(0);
    pole->Hook().transform().SetPosition({7.0f, 0.0f, 7.0f});
    Step();
    ExpectNear(line.GetPosition(0), drawnHook);  // hidden: not redrawn
    pole->gameObject().SetActive(true);
    Step();
    ExpectNear(line.GetPosition(0), {7.0f, 0.0f, 7.0f});
}

}  // namespace
