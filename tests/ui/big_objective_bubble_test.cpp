// The large objective bubble's press: its five steps in order, the tutorial screen only on the
// very first sub-level of the game, and not being dismissed by the press that showed it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_manager.h"
#include "services/veloxa.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/tutorial_screen.h"
#include "ui_scene_fixture.h"

namespace {

class ObjectiveBubbleTest : public UiSceneTest {
  protected:
    // The HUD with the panels, the manager with the tutorial screen and the phase objects.
    // `levelManager` is the LevelManager the bubble asks; it is disabled (so that it never runs
    // a level start) unless `runLevelStart`.
    void Build(bool runLevelStart = false) {
        platform::Scene::BuildScope scope(scene());
        showOnPress = &Create("ShowOnPress").AddComponent<PressProbe>();
        AddPhaseObjects();
        hud = &AddHud();
        bubble = &AddLabelledPanel<BigObjectiveBubble>(*hud, "Bubble");
        small = &AddLabelledPanel<SmallObjectivePanel>(*hud, "Small");
        AddPanel<IceCuttingTutorialPanel>(*hud, "Hint");
        manager = &AddUiManager();
        AddJoystickInput(scene(), *manager);
        tutorial = &AddScreen<TutorialScreen>(manager->gameObject(), "Tutorial");
        levelManager = &Create("Levels").AddComponent<LevelManager>();
        // Set before the first Step, which is when the level start would otherwise run.
        levelManager->SetEnabled(runLevelStart);
    }
    // The press reads these two numbers, so they have to be set before it. The bubble reports them
    // joined by a dash: level 3, sub-level 2 becomes "3-2".
    void SetProgress(int level, int subLevel) {
        engine->Store().SetInt("CURRENT_LEVEL", level);
        engine->Store().SetInt("CURRENT_SUB_LEVEL", subLevel);
    }
    // The outbox belongs to a single shared instance and not to the scene, so tests that press in
    // several rounds compare with an earlier count or look at the last entry.
    static std::size_t Reports() { return Veloxa::Instance().Outbox().size(); }
    bool Shown(const platform::Component& component) const {
        return component.gameObject().ActiveSelf();
    }

    // These stay null until Build has run, and each further Build points them at the new objects,
    // so nothing kept from before a scene().Clear() may be used.
    PressProbe* showOnPress = nullptr;
    Hud* hud = nullptr;
    BigObjectiveBubble* bubble = nullptr;
    SmallObjectivePanel* small = nullptr;
    UIManager* manager = nullptr;
    TutorialScreen* tutorial = nullptr;
    LevelManager* levelManager = nullptr;
};

TEST_F(ObjectiveBubbleTest, PressRunsTheFiveStepsOnceInOrder) {
    Build();
    manager->SetupFTUE();
    // A few frames without a press show that the bubble only waits: it is visible, and nothing has
    // been reported yet.
    Step(3);
    EXPECT_TRUE(Shown(*bubble));
    EXPECT_EQ(Reports(), 0u);

    // What each later step sees of the earlier ones.
    struct AtSmallPanel {
        // A snapshot taken at the moment the small panel is switched on. Steps that came earlier
        // must already show in it, and steps that follow must not.
        std::size_t reports;
        bool joystick, iceCuttingButton, tutorial, bubble;
    };
    struct AtTutorial {
        bool small, bubble;
    };
    std::vector<AtSmallPanel> atSmall;
    std::vector<AtTutorial> atTutorial;
    // The callback is set after the probe has been added, so only later switching on is recorded.
    // The size checks below then also prove that each object was shown just once by the press.
    small->gameObject().AddComponent<EnableProbe>().onEnable = [&] {
        atSmall.push_back({Reports(), manager->joystick->ActiveSelf(),
                           hud->iceCuttingButton->ActiveSelf(), Shown(*tutorial), Shown(*bubble)});
    };
    tutorial->gameObject().AddComponent<EnableProbe>().onEnable = [&] {
        atTutorial.push_back({Shown(*small), Shown(*bubble)});
    };

    PressFrame();
    const std::vector<ProgressionEvent> outbox = Veloxa::Instance().Outbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].status, ProgressionStatus::Start);
    EXPECT_EQ(outbox[0].progression, "0-0");
    EXPECT_TRUE(manager->joystick->ActiveSelf());
    EXPECT_TRUE(hud->iceCuttingButton->ActiveSelf());
    EXPECT_FALSE(hud->continueFishingButton->ActiveSelf());
    EXPECT_TRUE(Shown(*small));
    EXPECT_TRUE(Shown(*tutorial));
    EXPECT_FALSE(Shown(*bubble));

    ASSERT_EQ(atSmall.size(), 1u);
    // Read together, the snapshots fix the order: the report, joystick and button precede the
    // small panel, the tutorial follows it, and the bubble is hidden last, being still visible in
    // both.
    EXPECT_EQ(atSmall[0].reports, 1u);
    EXPECT_TRUE(atSmall[0].joystick);
    EXPECT_TRUE(atSmall[0].iceCuttingButton);
    EXPECT_FALSE(atSmall[0].tutorial);
    EXPECT_TRUE(atSmall[0].bubble);
    ASSERT_EQ(atTutorial.size(), 1u);
    EXPECT_TRUE(atTutorial[0].small);
    EXPECT_TRUE(atTutorial[0].bubble);

    // The bubble is gone: later presses report nothing more.
    Tap();
    Tap();
    EXPECT_EQ(Reports(), 1u);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(ObjectiveBubbleTest, TutorialOnlyOnTheVeryFirstSubLevelOfTheGame) {
    struct Case {
        int level, subLevel;
        bool tutorial;
    };
    // The rows with a single zero matter most: a check of only the level would wrongly show the
    // tutorial at 0-1, and a check of only the sub-level at 1-0.
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {3, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", sub-level " +
                     std::to_string(c.subLevel));
        Build();
        SetProgress(c.level, c.subLevel);
        hud->ShowPanel<BigObjectiveBubble>();
        Step();
        PressFrame();
        EXPECT_EQ(Shown(*tutorial), c.tutorial);
        EXPECT_TRUE(Shown(*small));
        EXPECT_FALSE(Shown(*bubble));
        // Looks at the newest report only, since earlier rounds may have left theirs in the shared
        // outbox.
        EXPECT_EQ(Veloxa::Instance().Outbox().back().progression,
                  std::to_string(c.level) + "-" + std::to_string(c.subLevel));
        // Empties the scene so that the next round's Build doesn't add a second HUD and manager
        // beside the old ones.
        scene().Clear();
    }
}

TEST_F(ObjectiveBubbleTest, TutorialShownByThePressStaysUntilTheNextPress) {
    Build();
    hud->ShowPanel<BigObjectiveBubble>();
    Step();
    Tap();
    EXPECT_TRUE(Shown(*tutorial));
    // Frames without input must not close the screen, so it is the second tap that hides it and
    // not time passing.
    Step(5);
    EXPECT_TRUE(Shown(*tutorial));
    Tap();
    EXPECT_FALSE(Shown(*tutorial));
}

TEST_F(ObjectiveBubbleTest, PressThatShowsTheBubbleDoesNotDismissIt) {
    Build();
    // Any progress other than 0-0 keeps the tutorial screen out, so the taps below concern the
    // bubble alone.
    SetProgress(1, 0);
    // The second round shows a bubble that has started already and updates in that same frame.
    for (const char* round : {"first showing", "showing again"}) {
        SCOPED_TRACE(round);
        const std::size_t before = Reports();
        // The probe shows the bubble during the tap itself, so the bubble becomes visible while
        // that press is still going on and has to ignore it.
        showOnPress->onPress = [&] { hud->ShowPanel<BigObjectiveBubble>(); };
        Tap();
        EXPECT_TRUE(Shown(*bubble));
        EXPECT_EQ(Reports(), before);
        // Without this the second tap would ask for the bubble again while it is meant to dismiss
        // it.
        showOnPress->onPress = nullptr;
        Tap();
        EXPECT_FALSE(Shown(*bubble));
        EXPECT_EQ(Reports(), before + 1);
    }
}

TEST_F(ObjectiveBubbleTest, LevelStartHidesJoystickAndButtonsUntilTheBubbleIsTapped) {
    Build(true);
    auto objective = platform::Asset<LevelObjective>::Make();
    objective->fishCount = 2;
    objective->objectiveShortDescription = "2 small yellow";
    objective->objectiveLongDescription = "Catch two small yellow fish";
    // Filled in after Build but before the first Step, because the level start reads its objective
    // in that frame.
    levelManager->levels = {Sublevel{{objective}}};
    // Shown first, so that finding the button hidden below proves that the level start hid it.
    hud->ShowIceCuttingButton();
    Step(5);  // the level manager's start runs in the first frame
    EXPECT_FALSE(manager->joystick->ActiveSelf());
    EXPECT_FALSE(hud->iceCuttingButton->ActiveSelf());
    EXPECT_FALSE(hud->continueFishingButton->ActiveSelf());
    EXPECT_TRUE(Shown(*bubble));
    // The large bubble carries the long description; the short one differs, so a swap of the two
    // would be noticed.
    EXPECT_EQ(LabelOf(*bubble).Text(), "Catch two small yellow fish");

    Tap();
    EXPECT_TRUE(manager->joystick->ActiveSelf());
    EXPECT_TRUE(hud->iceCuttingButton->ActiveSelf());
    EXPECT_FALSE(hud->continueFishingButton->ActiveSelf());
    EXPECT_FALSE(Shown(*bubble));
    EXPECT_TRUE(engine->Errors().Empty());
}

}  // namespace
