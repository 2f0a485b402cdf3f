// The whole game through the simulator, as a player plays it: from the first objective bubble to
// a completed level and the reload into the next, a restart keeping progress and gear, a wrong
// fish, an escape, and the made-up levels after the authored ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "levels/level_manager.h"
#include "player/fishing_pole.h"
#include "sim/scene_lookup.h"
#include "sim_fixture.h"
#include "ui/sublevels_progress_panel.h"

namespace {

using nlohmann::ordered_json;

// Builds one expected analytics entry. The progression is level and sub-level, both counted from
// 0, so "0-1" is the second objective of the first level. The keys stand in the order of the dump,
// because ordered_json keeps that order and compares by it.
ordered_json Event(const char* status, const char* progression) {
    return {{"status", status}, {"progression", progression}, {"score", 0}};
}

class GameFlowTest : public SimTest {};

TEST_F(GameFlowTest, AFreshGameGoesFromTheFirstBubbleToACompletedLevelAndIntoTheNext) {
    Make();
    // The lines of kQuietLake come before start, so they have run by the time the game starts.
    ASSERT_EQ(Run(std::string(kQuietLake) + "start\n"), kExitDone) << errors.str();
    ordered_json state = Dump();
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["subLevel"], 0);
    EXPECT_EQ(state["camera"], "ftueCam");
    EXPECT_EQ(state["objective"]["fishesColor"], "Blue");
    // While the first bubble is up the player can neither cut nor walk, and no event has been
    // sent: the Start event comes only once the bubble is dismissed.
    EXPECT_FALSE(state["buttons"]["iceCutting"]);
    EXPECT_FALSE(state["joystick"]);
    EXPECT_TRUE(state["analytics"].empty());

    ASSERT_EQ(Run("tap 540 960\nframes 1\n"), kExitDone);
    state = Dump();
    EXPECT_FALSE(state["panels"]["BigObjectiveBubble"]);
    EXPECT_TRUE(state["screens"]["TutorialScreen"]) << "the very first sub-level has a tutorial";
    EXPECT_TRUE(state["joystick"]);
    EXPECT_EQ(state["analytics"], ordered_json::array({Event("Start", "0-0")}));
    // The first tap dismissed the bubble and brought up the tutorial; a second one is needed to
    // close it before play goes on.
    ASSERT_EQ(Run("tap 540 960\n"), kExitDone);
    EXPECT_FALSE(Dump()["screens"]["TutorialScreen"]);

    // Sub-level 1: one small blue fish.
    ASSERT_TRUE(CutAndWaitForABite("Blue", "Small"));
    EXPECT_EQ(Dump()["camera"], "fishingRightSideCam");
    TapGaugeFull();
    // The count is read before the wait below, during which the game moves on to the next
    // objective.
    EXPECT_EQ(Dump()["caughtFish"], 1);
    ASSERT_TRUE(StepUntil([&] { return Dump()["panels"]["BigObjectiveBubble"].get<bool>(); }, 5));
    state = Dump();
    EXPECT_EQ(state["subLevel"], 1);
    EXPECT_EQ(state["objective"]["fishesColor"], "Any");

    // Sub-level 2: two small fish of any colour, rewarded with the next bait.
    DismissBubble();
    ASSERT_FALSE(Dump()["screens"]["TutorialScreen"]) << "the tutorial comes only once";
    // Neither fish is Blue, and they differ from each other, so both being counted shows that the
    // target Any accepts different colours within one objective.
    for (const char* color : {"Pink", "Yellow"}) {
        ASSERT_TRUE(Run("wait 2.6\n") == kExitDone);  // the hook is free again after 2.5 s
        ASSERT_TRUE(CutAndWaitForABite(color, "Small")) << color;
        TapGaugeFull();
    }
    ASSERT_TRUE(
        StepUntil([&] { return Dump()["screens"]["LevelCompletedScreen"].get<bool>(); }, 5));
    // The stored progress has already moved to the next level while the completed screen is still
    // up, before the button is clicked.
    state = Dump();
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["subLevel"], 0);
    EXPECT_EQ(state["baitIndex"], 1);
    // Start and Complete alternate, one pair per sub-level. There is no Start for "1-0" yet, as
    // the next level's bubble has not been shown and dismissed.
    EXPECT_EQ(state["analytics"],
              ordered_json::array({Event("Start", "0-0"), Event("Complete", "0-0"),
                                   Event("Start", "0-1"), Event("Complete", "0-1")}));

    // The extra frame after the click lets the next level come up before the dump.
    ASSERT_EQ(Run("click NextLevelButton\nframes 1\n"), kExitDone) << errors.str();
    state = Dump();
    EXPECT_TRUE(state["panels"]["BigObjectiveBubble"]) << "the next level starts afresh";
    EXPECT_FALSE(state["screens"]["LevelCompletedScreen"]);
    EXPECT_EQ(state["objective"]["fishesColor"], "Pink");
    EXPECT_EQ(state["caughtFish"], 0);
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

TEST_F(GameFlowTest, ProgressPoleAndBaitSurviveARestart) {
    Make();
    // The values are stored before start, as the game of an earlier session would have left them.
    // None of them is 0, so a game that fell back to the first level, pole or bait would fail. The
    // 30 frames let the first engine run before it is replaced.
    ASSERT_EQ(Run("store int CURRENT_LEVEL 2\n"
                  "store int CURRENT_SUB_LEVEL 1\n"
                  "store int ActiveFishingPoleIndex 2\n"
                  "store int ActiveBaitIndex 1\n"
                  "start\n"
                  "frames 30\n"
                  "restart\n"),
              kExitDone)
        << errors.str();
    const ordered_json state = Dump();
    // The frame count would be past 30 if the old engine had gone on.
    EXPECT_EQ(state["frame"], 1) << "a new engine";
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(state["subLevel"], 1);
    EXPECT_EQ(state["poleIndex"], 2);
    EXPECT_EQ(state["baitIndex"], 1);
    EXPECT_EQ(state["objective"]["fishesColor"], "Yellow") << "level 3's second objective";
    // Looked up after the restart, since the component has to come from the new engine's scene.
    const auto* pole = FindAnyComponent<FishingPole>(sim().GetEngine().GetScene());
    ASSERT_NE(pole, nullptr);
    // Exactly one pole and one bait may be visible. Their indexes differ, 2 and 1, so a mix-up of
    // the two would show.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pole->fishingPoleMeshes[i]->ActiveSelf(), i == 2) << "pole " << i;
        EXPECT_EQ(pole->baitMeshes[i]->ActiveSelf(), i == 1) << "bait " << i;
    }
}

TEST_F(GameFlowTest, AFishTheObjectiveDoesNotAskForSendsThePlayerBackToWalking) {
    Make();
    ASSERT_EQ(Run(std::string(kQuietLake) + "start\n"), kExitDone);
    DismissBubble();
    // Only a pink fish is near the hole; it bites one time in five, so a few come.
    for (int i = 0; i < 12; ++i) {
        // The fish stand in a row 0.2 apart, from -1.1 for the first to 1.1 for the twelfth,
        // centred on 0.
        ASSERT_EQ(Run("fish Pink Small " + std::to_string(-1.1f + 0.2f * i) + " 3\n"), kExitDone);
    }
    ASSERT_TRUE(CutAndWaitForABite("Pink", "Small"));
    TapGaugeFull();
    // The dump follows the full gauge without a further wait: a fish that does not count brings
    // walking back at once, with no next bubble to wait for.
    const ordered_json state = Dump();
    EXPECT_EQ(state["caughtFish"], 0) << "not counted";
    EXPECT_EQ(state["subLevel"], 0);
    EXPECT_TRUE(state["buttons"]["iceCutting"]) << "walking again";
    EXPECT_FALSE(state["buttons"]["continueFishing"]);
    EXPECT_TRUE(state["joystick"]);
    EXPECT_FALSE(state["isFishing"]);
    EXPECT_EQ(state["smallObjectiveText"], "Catch 1 small blue fish\n0/1");
}

TEST_F(GameFlowTest, AnUntappedGaugeLetsTheFishEscapeAndTheGameWalksAgain) {
    Make();
    ASSERT_EQ(Run(std::string(kQuietLake) + "start\n"), kExitDone);
    DismissBubble();
    ASSERT_TRUE(CutAndWaitForABite("Blue", "Small"));
    EXPECT_TRUE(Dump()["isFishOnHook"]);
    // This wait is longer than the 1.5 seconds that empty the gauge after a tap below, so a gauge
    // that drained by itself would be gone by now.
    ASSERT_EQ(Run("wait 2\n"), kExitDone);
    EXPECT_TRUE(Dump()["gauge"]["shown"]) << "an untouched gauge waits";
    // Shown and active are separate: the gauge is on the screen from the bite on, but runs only
    // from the first tap.
    EXPECT_FALSE(Dump()["gauge"]["active"]);
    ASSERT_EQ(Run("tap 540 960\nwait 1.5\n"), kExitDone);  // the first tap starts the drain
    const ordered_json state = Dump();
    EXPECT_FALSE(state["gauge"]["shown"]);
    // The dump lists the fish by id, so the last is the newest, which is taken to be the one that
    // was on the hook.
    EXPECT_EQ(state["fish"].back()["state"], "Flee");
    EXPECT_EQ(state["caughtFish"], 0);
    EXPECT_TRUE(state["buttons"]["iceCutting"]);
    EXPECT_FALSE(state["isFishing"]);
    EXPECT_EQ(state["camera"], "followCam");
}

TEST_F(GameFlowTest, LevelsPastTheAuthoredOnesHaveThreeObjectivesFromThePool) {
    Make();
    // Levels count from 0, so the number of authored levels is the index of the first made-up one:
    // with three authored levels, 0 to 2, that is 3. Taking it from the content keeps the test
    // valid when levels are added.
    const int authored = static_cast<int>(sim().Content().levels.levelsData.levels.size());
    ASSERT_EQ(Run("store int CURRENT_LEVEL " + std::to_string(authored) + "\nstart\n"), kExitDone);
    auto* levels = FindAnyComponent<LevelManager>(sim().GetEngine().GetScene());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->GetObjectivesCount(), LevelManager::kRandomLevelObjectives);
    // The short description stands for the objective. Two pool entries with the same text merge,
    // which does not matter for a membership check.
    std::set<std::string> pool;
    for (const auto& objective : sim().Content().levels.randomObjectives.objectives) {
        pool.insert(objective->objectiveShortDescription);
    }
    // The sub-level is set directly, so each objective can be looked at without catching any fish.
    for (int sub = 0; sub < LevelManager::kRandomLevelObjectives; ++sub) {
        levels->SetCurrentSubLevel(sub);
        EXPECT_TRUE(pool.contains(levels->GetObjective().objectiveShortDescription)) << sub;
    }
    EXPECT_EQ(
        FindAnyComponent<SublevelsProgressPanel>(sim().GetEngine().GetScene())->subLevels.size(),
        3u)
        << "one icon per objective";
}

TEST_F(GameFlowTest, ANegativeStoredLevelStartsTheFirstLevelWithOneMessage) {
    Make();
    // Sub-level 1 would be valid by itself, as authored levels have at least two objectives. That
    // it ends up 0 shows that a bad level resets both values.
    ASSERT_EQ(Run("store int CURRENT_LEVEL -1\nstore int CURRENT_SUB_LEVEL 1\nstart\n"), kExitDone);
    const ordered_json state = Dump();
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["subLevel"], 0);
    // Comparing with an array of one entry also checks that the message is not repeated.
    EXPECT_EQ(state["errors"],
              ordered_json::array({"stored level -1 is not a level; starting the first level"}));
    // The expected text and icon count come from the loaded content, so rewording or extending the
    // first level does not break the test.
    EXPECT_EQ(state["objective"]["objectiveLongDescription"],
              sim().Content().levels.levelsData.levels[0].objectives[0]->objectiveLongDescription);
    EXPECT_EQ(
        FindAnyComponent<SublevelsProgressPanel>(sim().GetEngine().GetScene())->subLevels.size(),
        sim().Content().levels.levelsData.levels[0].objectives.size())
        << "one icon per objective of the first level";
}

TEST_F(GameFlowTest, TheExampleScenariosRunToTheirEnd) {
    struct Example {
        const char* file;
        std::function<void(const ordered_json&)> check;
    };
    // Each scenario is paired with a check of the state it ends in. The one that restarts ends on
    // frame 1 of its new engine.
    const Example examples[] = {
        {"first_catch.txt",
         [](const ordered_json& state) {
             EXPECT_EQ(state["subLevel"], 1) << "the first objective is met";
         }},
        {"escape.txt",
         [](const ordered_json& state) {
             EXPECT_EQ(state["caughtFish"], 0);
             EXPECT_TRUE(state["buttons"]["iceCutting"]);
         }},
        {"walk_and_restart.txt", [](const ordered_json& state) { EXPECT_EQ(state["frame"], 1); }},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.file);
        // Each example gets its own folder and simulator instead of the fixture's, so progress
        // saved by one cannot reach the next. The folder is declared first and is therefore
        // destroyed after the simulator that uses it.
        TempFolder folder;
        SimOptions options;
        options.dataDir = folder.Path();
        options.contentDir = AuthoredContent();
        Simulator simulator(options);
        std::ifstream file(std::filesystem::path(ICEFISHING_EXAMPLES_DIR) / example.file);
        // Without this a misplaced file would be read as a scenario with no commands.
        ASSERT_TRUE(file);
        std::ostringstream dumps;
        std::ostringstream messages;
        ASSERT_EQ(RunScenario(simulator, file, dumps, messages), kExitDone) << messages.str();
        std::istringstream lines(dumps.str());
        // Dumps are written one per line and only the last is kept, so an example has to dump its
        // final state. One that dumps nothing leaves this empty, and the parse below throws.
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            last = line;
        }
        const auto state = ordered_json::parse(last);
        example.check(state);
        EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
    }
}

TEST_F(GameFlowTest, TheCharacterCannotWalkOffTheLake) {
    Make();
    // A level size of 20 puts the edges at -10 and 10.
    ASSERT_EQ(Run("config levelSize 20\nstart\n"), kExitDone);
    DismissBubble();
    // The stick, how long it is held, and where the character ends: 0.5 from the edge at 10.
    struct Walk {
        glm::vec2 stick;
        float seconds;
        double x, z;
    };
    // The walks build on each other, each starting where the one before ended, so their order
    // matters. The last crosses the whole lake, from 9.5 to -9.5: 19 units take over 6 seconds at
    // 3 units a second, hence the longer hold.
    for (const Walk& walk : {Walk{{1, 0}, 8.0f, 9.5, 0.0}, Walk{{0, -1}, 8.0f, 9.5, -9.5},
                             Walk{{-1, 0}, 10.0f, -9.5, -9.5}}) {
        sim().HoldJoystick(walk.stick);
        sim().Wait(walk.seconds);  // 3 units a second: far past the edge
        const ordered_json position = Dump()["player"]["position"];
        // The tolerance of 0.3 is smaller than the 0.5 kept from the edge, so a character standing
        // at 10 fails.
        EXPECT_NEAR(position[0].get<double>(), walk.x, 0.3) << position.dump();
        EXPECT_NEAR(position[2].get<double>(), walk.z, 0.3) << position.dump();
    }
}

TEST_F(GameFlowTest, TheOnScreenJoystickFollowsAFingerAndLetsGoWhenReleased) {
    Make();
    ASSERT_EQ(Run("start\n"), kExitDone);
    DismissBubble();
    // The bubble has to be dismissed before this, as the joystick is not shown until then.
    const glm::vec2 centre = *sim().WidgetCentre("Joystick");
    sim().Press(centre);
    sim().Move(centre + glm::vec2(300.0f, 0.0f));  // past the rim: full right
    sim().Wait(0.5f);
    ordered_json player = Dump()["player"];
    EXPECT_NEAR(player["yaw"].get<double>(), 90.0, 0.01) << "heading right";
    EXPECT_GT(player["Forward"].get<double>(), 0.9);
    // Half a second at 3 units a second is 1.5 units at most; asking for only 0.5 leaves room for
    // getting up to speed.
    EXPECT_GT(player["position"][0].get<double>(), 0.5) << "walked";
    sim().Release(centre + glm::vec2(300.0f, 0.0f));
    // The wait gives Forward time to fall to rest before it is checked.
    sim().Wait(1.5f);
    player = Dump()["player"];
    EXPECT_LT(player["Forward"].get<double>(), 0.01) << "stopped";
    EXPECT_NEAR(player["yaw"].get<double>(), 90.0, 0.01) << "a resting stick keeps the heading";
}

}  // namespace
