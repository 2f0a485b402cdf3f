// What the level-completed screen says of the level just finished: its number counted from 1,
// the fish of each objective and their total, and the texts, written when the screen is shown.
#include <gtest/gtest.h>

#include "levels/level_manager.h"
#include "ui/level_completed_screen.h"
#include "ui/level_summary.h"
#include "ui_scene_fixture.h"

namespace {

// Checks the summary of a finished level, first as plain functions and then as the screen displays
// it. The helpers here author a level of 2 + 3 + 1 = 6 fish, which both groups of tests use. For
// the screen, the fixture places that level before one of 4 fish, sets the current level and then
// shows the screen, which reports the level before the current one. That order matters, because
// the screen takes its texts at the moment it is shown.
platform::Asset<LevelObjective> Objective(int count, FishColorTarget color, FishSize size) {
    auto objective = platform::Asset<LevelObjective>::Make();
    objective->fishCount = count;
    objective->fishesColor = color;
    objective->fishSize = size;
    return objective;
}

// Counts, colours and sizes all differ between the three objectives, so a summary that swapped two
// of them or mixed their fields would be caught.
Sublevel ThreeObjectives() {
    return {{Objective(2, FishColorTarget::Pink, FishSize::Medium),
             Objective(3, FishColorTarget::Yellow, FishSize::Small),
             Objective(1, FishColorTarget::Blue, FishSize::Big)}};
}

TEST(LevelSummaryTest, CountsEachObjectivesFishInOrderAndTheirTotal) {
    // The argument is an index from 0, so index 1 is reported as level 2.
    const LevelSummary summary = SummariseLevel(1, ThreeObjectives());
    EXPECT_EQ(summary.levelNumber, 2);
    ASSERT_EQ(summary.fish.size(), 3u);
    EXPECT_EQ(summary.fish[0].color, FishColorTarget::Pink);
    EXPECT_EQ(summary.fish[0].size, FishSize::Medium);
    EXPECT_EQ(summary.fish[1].count, 3);
    EXPECT_EQ(summary.fish[2].color, FishColorTarget::Blue);
    EXPECT_EQ(summary.totalFish, 6);

    // A level without objectives still has a number, 0 + 1 = 1, with an empty list and a total of
    // zero.
    const LevelSummary empty = SummariseLevel(0, Sublevel{});
    EXPECT_EQ(empty.levelNumber, 1);
    EXPECT_TRUE(empty.fish.empty());
    EXPECT_EQ(empty.totalFish, 0);
}

TEST(LevelSummaryTest, Texts) {
    EXPECT_EQ(LevelTitle(12), "Level 12");
    EXPECT_EQ(FishCaughtText(6), "Fish caught: 6");
    // The literal is split because a hex escape takes in all hex digits that follow it. Written
    // together, the 3 would become part of the \x97 escape.
    EXPECT_EQ(TallyText(3),
              "\xC3\x97"
              "3");
}

class LevelCompletedSummaryTest : public UiSceneTest {
  protected:
    // The number of slots is chosen apart from the number of objectives, so tests can have spare
    // slots or too few.
    void Build(int slots) {
        platform::Scene::BuildScope scope(scene());
        AddHud();
        levels = &Create("Levels").AddComponent<LevelManager>();
        levels->levels = {ThreeObjectives(),
                          Sublevel{{Objective(4, FishColorTarget::Any, FishSize::Small)}}};
        UIManager& manager = AddUiManager();
        screen = &AddScreen<LevelCompletedScreen>(manager.gameObject(), "Completed");
        screen->levelText =
            &Create("Level", &screen->transform()).AddComponent<platform::TextLabel>();
        screen->caughtText =
            &Create("Caught", &screen->transform()).AddComponent<platform::TextLabel>();
        screen->fishSlotSpacing = 100.0f;
        for (int i = 0; i < slots; ++i) {
            platform::GameObject& slot = Create("Fish", &screen->transform());
            // The slot needs a rectangle of its own, since the row is laid out by moving it and
            // SlotX reads its position.
            slot.AddComponent<platform::UiRect>();
            screen->fishSlots.push_back(
                {&slot, &Create("Icon", &slot.transform()).AddComponent<platform::Image>(),
                 &Create("Count", &slot.transform()).AddComponent<platform::TextLabel>()});
        }
    }
    // The level manager has moved on to `current` when the screen is shown.
    void ShowAfterFinishing(int current) {
        // The current level must be set before the screen is shown, since showing is what writes
        // the summary.
        levels->SetCurrentLevel(current);
        UIManager::Instance().ShowScreen<LevelCompletedScreen>();
    }
    std::vector<bool> SlotsShown() const {
        std::vector<bool> shown;
        for (const auto& slot : screen->fishSlots) {
            shown.push_back(slot.slot->ActiveSelf());
        }
        return shown;
    }
    float SlotX(std::size_t i) const {
        return screen->fishSlots[i].slot->GetComponent<platform::UiRect>()->AnchoredPosition().x;
    }

    LevelManager* levels = nullptr;
    LevelCompletedScreen* screen = nullptr;
};

TEST_F(LevelCompletedSummaryTest, ShowsTheLevelBeforeTheCurrentOneWithItsFishCentred) {
    Build(4);
    ShowAfterFinishing(1);
    EXPECT_EQ(screen->levelText->Text(), "Level 1");
    EXPECT_EQ(screen->caughtText->Text(), "Fish caught: 6");
    // Three objectives fill three of the four slots, and the spare one must be hidden.
    EXPECT_EQ(SlotsShown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(screen->fishSlots[1].count->Text(),
              "\xC3\x97"
              "3");
    // With n slots shown, the first stands at -(n - 1) * spacing / 2. For three slots 100 apart
    // that is -100, then 0 and 100.
    EXPECT_FLOAT_EQ(SlotX(0), -100.0f);
    EXPECT_FLOAT_EQ(SlotX(1), 0.0f);
    EXPECT_FLOAT_EQ(SlotX(2), 100.0f);
    // Only the balance of the channels is compared, so the exact shade may be tuned without
    // breaking the test.
    const glm::vec4 pink = screen->fishSlots[0].icon->Color();
    EXPECT_GT(pink.r, pink.g) << "tinted as the fish asked for";

    // Shown again after the next level: one objective, in the middle, of any colour.
    screen->Hide();
    // The same slots are used again. Two shown before must now be hidden, and the first must move
    // from -100 to 0.
    ShowAfterFinishing(2);
    EXPECT_EQ(screen->levelText->Text(), "Level 2");
    EXPECT_EQ(screen->caughtText->Text(), "Fish caught: 4");
    EXPECT_EQ(SlotsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FLOAT_EQ(SlotX(0), 0.0f);
    const glm::vec4 any = screen->fishSlots[0].icon->Color();
    EXPECT_LT(any.b - any.r, 0.2f) << "a grey, no fish's colour";
}

TEST_F(LevelCompletedSummaryTest, MoreObjectivesThanSlotsShowTheFirstOnesAndTheWholeTotal) {
    Build(2);
    ShowAfterFinishing(1);
    EXPECT_EQ(SlotsShown(), (std::vector<bool>{true, true}));
    // The total counts all three objectives, 2 + 3 + 1 = 6, although the two slots show only 2 + 3
    // = 5 of the fish.
    EXPECT_EQ(screen->caughtText->Text(), "Fish caught: 6");
    // The row is centred on the two slots shown, giving -(2 - 1) * 100 / 2 = -50. Centring on all
    // three objectives would give -100.
    EXPECT_FLOAT_EQ(SlotX(0), -50.0f);
}

TEST_F(LevelCompletedSummaryTest, WithoutAFinishedLevelTheTextsStayAndTheRowIsHidden) {
    Build(3);
    screen->levelText->SetText("as built");
    // At the very first level, and past the authored levels before a made-up one is drawn.
    for (const int current : {0, 5}) {
        SCOPED_TRACE(current);
        // The finished level would have index -1 for current 0 and index 4 for current 5, while
        // the authored levels have only the indexes 0 and 1.
        ShowAfterFinishing(current);
        EXPECT_EQ(screen->levelText->Text(), "as built");
        EXPECT_EQ(SlotsShown(), (std::vector<bool>{false, false, false}));
        // Hidden again so that the next round is a fresh showing, which is when the texts would be
        // written.
        screen->Hide();
    }
}

}  // namespace
