// Progression reports: a start when the objective bubble is dismissed, a completion when the
// objective is met, both with the stored level and sub-level as the identifier.
#include "levels/analytics.h"

#include <gtest/gtest.h>

#include "levels/level_manager.h"
#include "services/veloxa.h"
#include "support/phase_scene.h"
#include "ui/hud.h"
#include "ui/level_completed_screen.h"
#include "ui/ui_manager.h"

namespace {

using C = FishColorTarget;

// The fixture sets up small levels and reads the reports back from the service's outbox. Tests
// load the scene, play through the same buttons and catches as the game, and compare the whole
// list of reports in order.
class AnalyticsTest : public PhaseSceneTest {
  protected:
    AnalyticsTest() {
        // Level 0 has three sub-levels, so index 2 is its last, and level 1 has one. Every
        // objective asks for one small fish of any colour, so a single catch meets it.
        levels = {Sublevel{{MakeObjective(1, C::Any, FishSize::Small),
                            MakeObjective(1, C::Any, FishSize::Small),
                            MakeObjective(1, C::Any, FishSize::Small)}},
                  Sublevel{{MakeObjective(1, C::Any, FishSize::Small)}}};
    }

    std::vector<std::pair<ProgressionStatus, std::string>> Reports() {
        std::vector<std::pair<ProgressionStatus, std::string>> reports;
        // The outbox is read without being emptied, so each call returns the earlier reports as
        // well.
        for (const ProgressionEvent& event : Veloxa::Instance().Outbox()) {
            EXPECT_EQ(event.score, 0);
            reports.emplace_back(event.status, event.progression);
        }
        return reports;
    }

    // The bubble is dismissed first because that reports the start. The 3.6 seconds then outlast
    // the delays between the catch and the stored progress moving on.
    void CompleteSubLevel() {
        DismissBubble();
        Hud::Instance().OnSelectSpotButtonPressed();
        LevelManager::Instance().FishCaught(MakeFish(FishColor::Blue, FishSize::Small));
        StepSeconds(3.6f);
    }
};

TEST_F(AnalyticsTest, IdentifierIsLevelDashSubLevel) {
    LoadScene();
    EXPECT_EQ(Analytics::Instance().GenerateLvlId(), "0-0");
    LevelManager::Instance().SetCurrentLevel(1);
    LevelManager::Instance().SetCurrentSubLevel(2);
    // Level 1 has only one sub-level here, so the identifier is built from the two numbers without
    // regard to the levels that exist.
    EXPECT_EQ(Analytics::Instance().GenerateLvlId(), "1-2");
}

TEST_F(AnalyticsTest, FirstDismissalReportsTheStartOfZeroZero) {
    LoadScene();
    // Loading the scene reports nothing by itself.
    EXPECT_TRUE(Reports().empty());
    DismissBubble();
    EXPECT_EQ(Reports(), (decltype(Reports()){{ProgressionStatus::Start, "0-0"}}));
}

TEST_F(AnalyticsTest, TheLastSubLevelOfALevelCompletesAsItStartedAndTheNextLevelStartsAfresh) {
    // Stored before the scene loads, so that play begins at the last sub-level of level 0.
    engine->Store().SetInt("CURRENT_SUB_LEVEL", 2);
    LoadScene();
    CompleteSubLevel();
    UIManager::Instance().screens.Get<LevelCompletedScreen>().NextLevel();
    Step(2);
    DismissBubble();
    // The completion carries 0-2 like its start, although the same catch moves the progress on to
    // 1-0.
    EXPECT_EQ(Reports(), (decltype(Reports()){{ProgressionStatus::Start, "0-2"},
                                              {ProgressionStatus::Complete, "0-2"},
                                              {ProgressionStatus::Start, "1-0"}}));
}

TEST_F(AnalyticsTest, ARestartInTheMiddleOfASubLevelReportsItsStartAgain) {
    LoadScene();
    DismissBubble();
    // Reloading without a catch leaves the progress at 0-0, so the same start is reported twice
    // with no completion between.
    engine->LoadScene(0);
    Step(2);
    DismissBubble();
    EXPECT_EQ(Reports(), (decltype(Reports()){{ProgressionStatus::Start, "0-0"},
                                              {ProgressionStatus::Start, "0-0"}}));
}

}  // namespace
