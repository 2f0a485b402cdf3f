// The level manager: objective choice, counting catches, the two delayed steps, rewards and
// stored progression.
#include "levels/level_manager.h"

#include <gtest/gtest.h>

#include "game_manager/game_manager.h"
#include "levels/analytics.h"
#include "player/player_fishing.h"
#include "player/player_vfx.h"
#include "render_model/particle_effect.h"
#include "support/phase_scene.h"
#include "support/temp_folder.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/level_completed_screen.h"
#include "ui/small_objective_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "ui/ui_manager.h"
#include "widgets/text_label.h"

namespace {

using C = FishColorTarget;
using S = FishSize;

// The colour rule is a static function, so it is tested without an engine or a scene.
TEST(LevelColourTest, TargetsAcceptColoursByName) {
    struct Case {
        FishColor fish;
        FishColorTarget target;
        bool accepted;
    };
    // Any takes all three colours, while Different takes none of them.
    const Case cases[] = {
        {FishColor::Yellow, C::Yellow, true},   {FishColor::Blue, C::Yellow, false},
        {FishColor::Pink, C::Pink, true},       {FishColor::Yellow, C::Pink, false},
        {FishColor::Blue, C::Blue, true},       {FishColor::Yellow, C::Blue, false},
        {FishColor::Blue, C::Any, true},        {FishColor::Pink, C::Any, true},
        {FishColor::Yellow, C::Any, true},      {FishColor::Blue, C::Different, false},
        {FishColor::Pink, C::Different, false}, {FishColor::Yellow, C::Different, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelManager::EqualsFishColorWithTarget(c.fish, c.target), c.accepted)
            << platform::ToName(c.fish) << " for " << platform::ToName(c.target);
    }
}

// Tests fill levels, and pool where made-up levels are needed, before LoadScene, then drive the
// manager through the HUD buttons and catches. What they check is both the stored progress and
// what the panels show.
class LevelManagerTest : public PhaseSceneTest {
  protected:
    // Looked up on each call and not kept, because some tests reload the scene or replace the
    // engine halfway.
    LevelManager& levelManager() { return LevelManager::Instance(); }
    Hud& hud() { return Hud::Instance(); }
    bool Shown(platform::Component& panel) { return panel.gameObject().ActiveSelf(); }
    std::string SmallText() { return hud().GetPanel<SmallObjectivePanel>().objectiveText->Text(); }
    std::string BubbleText() { return hud().GetPanel<BigObjectiveBubble>().objectiveText->Text(); }
    // Lands a fish as the fishing flow does.
    void Land(FishColor color, FishSize size) { levelManager().FishCaught(MakeFish(color, size)); }
    // Puts the game at the hole: continue-fishing button shown.
    void AtTheHole() {
        // The bubble is up when a scene starts, so it is dismissed before the spot button is
        // pressed.
        DismissBubble();
        hud().OnSelectSpotButtonPressed();
    }
};

TEST_F(LevelManagerTest, FirstStartIsLevelZeroSubLevelZeroWithTheBubbleShown) {
    levels = {Sublevel{{MakeObjective(2, C::Blue, S::Small)}}};
    LoadScene();
    EXPECT_EQ(levelManager().CurrentLevel(), 0);
    EXPECT_EQ(levelManager().CurrentSubLevel(), 0);
    EXPECT_FALSE(levelManager().IsFtueCompleted());
    EXPECT_TRUE(Shown(hud().GetPanel<BigObjectiveBubble>()));
    EXPECT_EQ(BubbleText(), "Please catch 2 fish");
    EXPECT_TRUE(Shown(hud().GetPanel<SmallObjectivePanel>()));
    // The small panel shows the goal on one line and the catches so far out of the goal on the
    // next.
    EXPECT_EQ(SmallText(), "Catch 2\n0/2");
    // The player cannot walk while the bubble is open.
    EXPECT_FALSE(UIManager::Instance().joystick->ActiveSelf());
}

TEST_F(LevelManagerTest, MadeUpLevelsFollowTheAuthoredOnesWithThreePooledObjectives) {
    levels = {Sublevel{{MakeObjective(1, C::Blue, S::Small)}},
              Sublevel{{MakeObjective(1, C::Pink, S::Small)}}};
    // Two pooled objectives have to fill three sub-levels, so at least one of them is used twice.
    // Which one is picked is left open, and the check below accepts either.
    pool.objectives = {MakeObjective(1, C::Yellow, S::Big), MakeObjective(2, C::Any, S::Medium)};
    // The two authored levels are 0 and 1, which makes 2 the first made-up level.
    engine->Store().SetInt("CURRENT_LEVEL", 2);
    LoadScene();
    EXPECT_EQ(levelManager().GetObjectivesCount(), 3);
    std::vector<LevelObjective*> seen;
    for (int sub = 0; sub < 3; ++sub) {
        levelManager().SetCurrentSubLevel(sub);
        LevelObjective& objective = levelManager().GetObjective();
        EXPECT_TRUE(&objective == pool.objectives[0].Get() ||
                    &objective == pool.objectives[1].Get());
        seen.push_back(&objective);
    }
    levelManager().SetCurrentSubLevel(0);
    EXPECT_EQ(&levelManager().GetObjective(), seen[0]);  // the same made-up level all scene long
}

TEST_F(LevelManagerTest, CatchesThatDoNotMeetTheObjectiveReturnToWalking) {
    struct Case {
        const char* what;
        platform::Asset<LevelObjective> objective;
        FishColor color;
        FishSize size;
        const char* counter;
    };
    // The counter tells whether the fish matched, apart from whether the goal was met. A goal is
    // met only when the count lands on it: with a goal of 0 the first catch already gives 1/0, so
    // it is passed and not met.
    const Case cases[] = {
        {"right colour, wrong size", MakeObjective(2, C::Blue, S::Small), FishColor::Blue, S::Big,
         "Catch 2\n0/2"},
        {"wrong colour", MakeObjective(2, C::Blue, S::Small), FishColor::Yellow, S::Small,
         "Catch 2\n0/2"},
        {"matching, not yet enough", MakeObjective(2, C::Blue, S::Small), FishColor::Blue, S::Small,
         "Catch 2\n1/2"},
        {"any colour counts", MakeObjective(3, C::Any, S::Medium), FishColor::Pink, S::Medium,
         "Catch 3\n1/3"},
        {"Different is never met", MakeObjective(1, C::Different, S::Small), FishColor::Blue,
         S::Small, "Catch 1\n0/1"},
        {"a count of 0 is never met", MakeObjective(0, C::Blue, S::Small), FishColor::Blue,
         S::Small, "Catch 0\n1/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old engine is destroyed before the new one is built; assigning the new one directly
        // would leave both alive for a moment. A fresh engine also keeps one row's progress out of
        // the next.
        engine = nullptr;
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
        levels = {Sublevel{{c.objective}}};
        LoadScene();
        AtTheHole();
        Land(c.color, c.size);
        EXPECT_TRUE(hud().iceCuttingButton->ActiveSelf()) << "back to walking";
        EXPECT_TRUE(UIManager::Instance().joystick->ActiveSelf());
        EXPECT_EQ(SmallText(), c.counter);
        // Longer than the roughly 3.5 seconds a met objective takes to move on, so a catch wrongly
        // taken as enough would show up as sub-level 1.
        StepSeconds(4.0f);
        EXPECT_EQ(levelManager().CurrentSubLevel(), 0) << "not met";
    }
}

TEST_F(LevelManagerTest, MeetingTheObjectiveCelebratesThenMovesOnWithTheRewardGivenOnce) {
    levels = {Sublevel{{MakeObjective(1, C::Blue, S::Small, Rewards::FishingPole),
                        MakeObjective(1, C::Pink, S::Big)}}};
    LoadScene();
    AtTheHole();
    Land(FishColor::Blue, S::Small);
    // With the goal met, the game neither returns to walking nor offers more fishing: both phase
    // buttons and the joystick stay hidden while the celebration is pending.
    EXPECT_FALSE(hud().iceCuttingButton->ActiveSelf());
    EXPECT_FALSE(hud().continueFishingButton->ActiveSelf()) << "phase buttons hidden";
    EXPECT_FALSE(UIManager::Instance().joystick->ActiveSelf()) << "still fishing";
    EXPECT_EQ(SmallText(), "Catch 1\n1/1");

    // The first delay is bracketed: no fireworks at 0.95 seconds after the catch, one burst at
    // 1.05.
    StepSeconds(0.95f);
    EXPECT_EQ(PlayerVFX::Instance().fireworks->PlayCount(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(PlayerVFX::Instance().fireworks->PlayCount(), 1);
    auto& progress = hud().GetPanel<SublevelsProgressPanel>();
    EXPECT_TRUE(Shown(progress));
    // The progress panel marks the sub-level just finished, since the stored one has not moved
    // yet.
    EXPECT_EQ(progress.subLvlIndex, 0);

    // The second step is bracketed in the same way: 3.45 seconds after the catch nothing has
    // changed, and at 3.55 the sub-level and the reward have.
    StepSeconds(2.4f);
    EXPECT_EQ(levelManager().CurrentSubLevel(), 0);
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(levelManager().CurrentSubLevel(), 1);
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 1) << "reward given";
    EXPECT_TRUE(Shown(hud().GetPanel<BigObjectiveBubble>()));
    EXPECT_EQ(BubbleText(), "Please catch 1 fish");
    EXPECT_FALSE(Shown(progress));
    // The small panel is hidden again but already holds the next objective's text with a count of
    // 0.
    EXPECT_FALSE(Shown(hud().GetPanel<SmallObjectivePanel>()));
    EXPECT_EQ(SmallText(), "Catch 1\n0/1");
    // Outlasts both delays once more. A reward given a second time would raise the index to 2.
    StepSeconds(5.0f);
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 1) << "given once";
}

TEST_F(LevelManagerTest, TheLastSubLevelCompletesTheLevel) {
    levels = {Sublevel{{MakeObjective(1, C::Any, S::Small), MakeObjective(1, C::Any, S::Small),
                        MakeObjective(1, C::Any, S::Small, Rewards::FishingBait)}}};
    // Starts at the last of the three sub-levels, so one catch completes the level.
    engine->Store().SetInt("CURRENT_SUB_LEVEL", 2);
    LoadScene();
    AtTheHole();
    Land(FishColor::Yellow, S::Small);
    StepSeconds(3.6f);
    // The level goes up and the sub-level returns to 0 together, so the stored pair never stays at
    // a sub-level past the end.
    EXPECT_EQ(levelManager().CurrentLevel(), 1);
    EXPECT_EQ(levelManager().CurrentSubLevel(), 0);
    EXPECT_EQ(engine->Store().GetInt("ActiveBaitIndex"), 1);
    EXPECT_TRUE(
        UIManager::Instance().screens.Get<LevelCompletedScreen>().gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(hud().GetPanel<SmallObjectivePanel>()));
    EXPECT_FALSE(Shown(hud().GetPanel<SublevelsProgressPanel>()));
}

TEST_F(LevelManagerTest, AMatchingCatchDuringTheCelebrationCountsPastTheGoalAndWalks) {
    levels = {Sublevel{{MakeObjective(1, C::Any, S::Small), MakeObjective(1, C::Any, S::Small)}}};
    LoadScene();
    AtTheHole();
    Land(FishColor::Blue, S::Small);
    // Half a second falls within the first delay, so the second fish lands before the celebration
    // begins.
    StepSeconds(0.5f);
    Land(FishColor::Blue, S::Small);
    // The count goes past the goal to 2/1. It no longer equals the goal, so this catch is treated
    // as not meeting it and the game returns to walking.
    EXPECT_EQ(SmallText(), "Catch 1\n2/1");
    EXPECT_TRUE(hud().iceCuttingButton->ActiveSelf());
    // Brings the time since the first catch to 3.6 seconds, but only 3.1 since the second. Had the
    // second catch restarted the delays, the sub-level would still be 0.
    StepSeconds(3.1f);
    EXPECT_EQ(levelManager().CurrentSubLevel(), 1);
    EXPECT_EQ(SmallText(), "Catch 1\n0/1");
}

TEST_F(LevelManagerTest, ProgressionSurvivesAStoreReopen) {
    TempFolder folder;
    auto engineOnSaveFile = [&] {
        // The old engine has to be gone before a new one opens the same save file. The stored
        // progress is then all that passes from one run to the next.
        engine = nullptr;
        platform::EngineOptions options;
        options.saveFile = folder.Path() / "save.db";
        engine = std::make_unique<platform::Engine>(std::move(options));
    };
    levels = {Sublevel{{MakeObjective(1, C::Any, S::Small), MakeObjective(3, C::Pink, S::Big)}},
              Sublevel{{MakeObjective(5, C::Blue, S::Medium)}}};
    engineOnSaveFile();
    LoadScene();
    AtTheHole();
    Land(FishColor::Pink, S::Small);
    StepSeconds(3.6f);
    engineOnSaveFile();
    LoadScene();
    EXPECT_EQ(levelManager().CurrentLevel(), 0);
    EXPECT_EQ(levelManager().CurrentSubLevel(), 1);
    // Finishing the first sub-level is enough to mark this as completed, and the mark is stored
    // along with the progress.
    EXPECT_TRUE(levelManager().IsFtueCompleted());
    EXPECT_EQ(BubbleText(), "Please catch 3 fish");
    // A stored 0-1 is valid for these levels, so loading it repairs nothing and leaves no message.
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(LevelManagerTest, StoredProgressOutsideTheLevelsIsRepairedWithOneMessage) {
    levels = {Sublevel{{MakeObjective(1, C::Any, S::Small), MakeObjective(2, C::Any, S::Small)}},
              Sublevel{{MakeObjective(4, C::Pink, S::Big)}}};
    pool.objectives = {MakeObjective(3, C::Blue, S::Medium)};
    struct Case {
        int level;
        int subLevel;
        int repairedSubLevel;  // the level is repaired to 0 or kept
        const char* message;   // nullptr: valid progress, no message
    };
    // Level 0 has sub-levels 0 and 1, and level 1 has only 0. With -7 and 1 the level becomes 0,
    // where sub-level 1 would be valid, yet the sub-level is reset too and only the level's
    // message appears.
    const Case cases[] = {
        {0, 2, 0, "stored sub-level 2 is outside level 0; starting the level's first sub-level"},
        {0, 5, 0, "stored sub-level 5 is outside level 0; starting the level's first sub-level"},
        {0, -1, 0, "stored sub-level -1 is outside level 0; starting the level's first sub-level"},
        {1, 1, 0, "stored sub-level 1 is outside level 1; starting the level's first sub-level"},
        {-1, 0, 0, "stored level -1 is not a level; starting the first level"},
        {-7, 1, 0, "stored level -7 is not a level; starting the first level"},
        {0, 1, 1, nullptr},
        {5, 2, 2, nullptr},  // a made-up level has three sub-levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.level) + "-" + std::to_string(c.subLevel));
        // All rows share one engine, so the messages of the row before are cleared and both stored
        // numbers are overwritten before the scene loads.
        engine->Errors().Clear();
        engine->Store().SetInt("CURRENT_LEVEL", c.level);
        engine->Store().SetInt("CURRENT_SUB_LEVEL", c.subLevel);
        LoadScene();
        // Only negative levels are repaired. Level 5 lies past the authored ones but is kept,
        // because made-up levels follow them.
        const int level = c.level < 0 ? 0 : c.level;
        EXPECT_EQ(levelManager().CurrentLevel(), level);
        EXPECT_EQ(levelManager().CurrentSubLevel(), c.repairedSubLevel);
        // The identifier has to use the repaired numbers, or reports would name a level that is
        // not being played.
        EXPECT_EQ(Analytics::Instance().GenerateLvlId(),
                  std::to_string(level) + "-" + std::to_string(c.repairedSubLevel));
        // Compares addresses, so an equal copy would not pass. Authored levels give their own
        // objective; for level 5 the pool has a single entry, so the pick is certain.
        EXPECT_EQ(&levelManager().GetObjective(),
                  level < static_cast<int>(levels.size())
                      ? levels[static_cast<std::size_t>(level)]
                            .objectives[static_cast<std::size_t>(c.repairedSubLevel)]
                            .Get()
                      : pool.objectives[0].Get());
        std::vector<std::string> messages;
        for (const auto& entry : engine->Errors().Entries()) {
            messages.push_back(entry.message);
        }
        // The whole list is compared, so a second message or an unrelated error fails the row as
        // well.
        EXPECT_EQ(messages, c.message == nullptr ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.message});
    }
}

}  // namespace
