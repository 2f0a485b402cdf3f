// The HUD: its panel registry by exact class, the phase buttons, the catch gauge and the
// FishCaught subscription.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "ui_scene_fixture.h"

namespace {

using platform::EmptyReferenceError;
using platform::GameObject;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A panel class derived from a game panel: registered under its own class only.
class SpecialBubble : public BigObjectiveBubble {};

// The members stay null until a test builds a scene, either with BuildHud or with a smaller one of
// its own, so building must come before the helpers below are used.
class HudTest : public UiSceneTest {
  protected:
    // A HUD with the four panels, the progress panel inactive in the scene.
    void BuildHud() {
        // Components added inside the scope get their creation step when it closes. The HUD
        // therefore finds its panels already in place, although it is added before them.
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        bubble = &AddLabelledPanel<BigObjectiveBubble>(*hud, "Bubble");
        small = &AddLabelledPanel<SmallObjectivePanel>(*hud, "Small");
        progress = &AddPanel<SublevelsProgressPanel>(*hud, "Progress");
        // Switched off before the HUD's creation step runs, so a registry search that skipped
        // inactive objects would find three panels instead of four.
        progress->gameObject().SetActive(false);
        hint = &AddPanel<IceCuttingTutorialPanel>(*hud, "Hint");
    }
    // ActiveSelf reads the object's own switch and not its parents', so both helpers tell what the
    // HUD set even while the HUD itself is off.
    bool IceCuttingShown() const { return hud->iceCuttingButton->ActiveSelf(); }
    bool ContinueShown() const { return hud->continueFishingButton->ActiveSelf(); }

    Hud* hud = nullptr;
    BigObjectiveBubble* bubble = nullptr;
    SmallObjectivePanel* small = nullptr;
    SublevelsProgressPanel* progress = nullptr;
    IceCuttingTutorialPanel* hint = nullptr;
};

// ---- Panel registry ---------------------------------------------------------------------------

TEST_F(HudTest, CreationRegistersAndHidesEveryPanelInactiveOnesIncluded) {
    BuildHud();
    EXPECT_EQ(hud->hudPanels.Size(), 4u);
    // Bubble, small and hint were not switched off by the fixture, so finding them inactive shows
    // that the HUD hid them while registering.
    for (const platform::Component* panel :
         std::initializer_list<const platform::Component*>{bubble, small, progress, hint}) {
        EXPECT_FALSE(panel->gameObject().ActiveSelf()) << panel->gameObject().Name();
    }
    EXPECT_FALSE(hud->ActivePanel());
    EXPECT_EQ(&hud->GetPanel<SublevelsProgressPanel>(), progress);
}

TEST_F(HudTest, ShowAndHidePanelSwitchOnlyThatPanel) {
    BuildHud();
    hud->ShowPanel<SmallObjectivePanel>();
    hud->ShowPanel<SmallObjectivePanel>();  // showing a shown panel changes nothing
    EXPECT_TRUE(small->gameObject().ActiveSelf());
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
    EXPECT_TRUE(hud->ActivePanel());
    hud->ShowPanel<IceCuttingTutorialPanel>();
    // The hint is still shown at this point, so ActivePanel must stay true. It turns false only
    // when the last shown panel is hidden.
    hud->HidePanel<SmallObjectivePanel>();
    EXPECT_TRUE(hud->ActivePanel());
    hud->HidePanel<IceCuttingTutorialPanel>();
    // Hiding a hidden panel must change nothing, just as showing a shown one does.
    hud->HidePanel<IceCuttingTutorialPanel>();
    EXPECT_FALSE(hud->ActivePanel());
    EXPECT_TRUE(hud->iceCuttingButton->ActiveSelf());  // nothing else in the HUD changed
}

TEST_F(HudTest, ActivePanelNeedsThePanelActiveInTheScene) {
    GameObject* group = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        // The panel sits one level below the HUD, in a group that can be switched off without
        // touching the panel's own switch. This also needs the registry to look deeper than the
        // HUD's direct children.
        group = &Create("Group", &hud->transform());
        hint = &AddPanel<IceCuttingTutorialPanel>(*group, "Hint");
    }
    group->SetActive(false);
    // ShowPanel turns on the panel's own switch only. With the group off the panel is still not
    // active in the scene, so it does not count.
    hud->ShowPanel<IceCuttingTutorialPanel>();
    EXPECT_FALSE(hud->ActivePanel());
    // Switching the group on is enough, with no second ShowPanel, because the panel's own switch
    // stayed on.
    group->SetActive(true);
    EXPECT_TRUE(hud->ActivePanel());
}

TEST_F(HudTest, PanelsAreFoundByTheirExactClassOnly) {
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        AddLabelledPanel<SpecialBubble>(*hud, "Special");
    }
    EXPECT_NO_THROW(hud->GetPanel<SpecialBubble>());
    EXPECT_THAT([&] { hud->GetPanel<HudPanel>(); },
                ThrowsMessage<EmptyReferenceError>(HasSubstr("no HUD panel of class HudPanel")));
    // SpecialBubble is a BigObjectiveBubble by inheritance, yet the lookup by base class must
    // throw and not hand back the derived panel.
    EXPECT_THAT([&] { hud->ShowPanel<BigObjectiveBubble>(); },
                ThrowsMessage<EmptyReferenceError>(HasSubstr("BigObjectiveBubble")));
}

TEST_F(HudTest, SecondPanelOfAClassIsIgnoredAndLogged) {
    IceCuttingTutorialPanel* second = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        hint = &AddPanel<IceCuttingTutorialPanel>(*hud, "First");
        second = &AddPanel<IceCuttingTutorialPanel>(*hud, "Second");
    }
    // The second panel of the class never enters the registry, so the count stays at one.
    EXPECT_EQ(hud->hudPanels.Size(), 1u);
    EXPECT_TRUE(engine->Errors().Contains(
        "two HUD panels of class IceCuttingTutorialPanel: keeping 'First', ignoring 'Second'"));
    // The ignored panel is hidden all the same. Left active it would stay on screen, since
    // ShowPanel and HidePanel reach only the registered one.
    EXPECT_FALSE(second->gameObject().ActiveSelf());
    EXPECT_EQ(&hud->GetPanel<IceCuttingTutorialPanel>(), hint);
}

TEST_F(HudTest, ShowPanelRunsThePanelsEnableStepBeforeReturning) {
    BuildHud();
    // The icon is added after BuildHud, while the progress panel is hidden, so the panel's enable
    // step has not yet had a chance to write to it.
    auto& icon = Create("Icon", &progress->transform()).AddComponent<platform::Image>();
    icon.SetSprite("done");
    progress->subLevels = {&icon};
    progress->levelUncompletedSprite = "todo";
    // No Step follows before the check. The sprite must be written inside this call and not in the
    // next frame.
    hud->ShowPanel<SublevelsProgressPanel>();
    EXPECT_EQ(icon.Sprite(), "todo");
}

// ---- Phase buttons ----------------------------------------------------------------------------

TEST_F(HudTest, ButtonOperationsSetBothButtons) {
    // Each operation is a plain function pointer, filled by a lambda without captures, so the HUD
    // has to be passed in when it is called.
    struct Case {
        const char* name;
        void (*operation)(Hud&);
        bool iceCutting, continueFishing;
    };
    const Case cases[] = {
        {"ShowIceCuttingButton", [](Hud& h) { h.ShowIceCuttingButton(); }, true, false},
        {"ShowContinueFishingButton", [](Hud& h) { h.ShowContinueFishingButton(); }, false, true},
        {"HideFishingButtons", [](Hud& h) { h.HideFishingButtons(); }, false, false},
    };
    BuildHud();
    for (const Case& c : cases) {
        // Each operation runs from both buttons hidden and from both shown. One that set only a
        // single button would fail from one of the two starts.
        for (const bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (before ? " from both shown" : " from both hidden"));
            hud->iceCuttingButton->SetActive(before);
            hud->continueFishingButton->SetActive(before);
            c.operation(*hud);
            EXPECT_EQ(IceCuttingShown(), c.iceCutting);
            EXPECT_EQ(ContinueShown(), c.continueFishing);
            // The query follows the continue button alone. After ShowIceCuttingButton it must be
            // false although a phase button is visible.
            EXPECT_EQ(hud->IsFishingXButtonActive(), c.continueFishing);
        }
    }
}

TEST_F(HudTest, FishingXButtonCountsOnlyWhenActiveInTheScene) {
    BuildHud();
    hud->ShowContinueFishingButton();
    // Switching off the HUD leaves the button's own switch on, so ActiveSelf still says true,
    // while IsFishingXButtonActive also looks at the parents and says false.
    hud->gameObject().SetActive(false);
    EXPECT_TRUE(ContinueShown());
    EXPECT_FALSE(hud->IsFishingXButtonActive());
}

// ---- Catch gauge ------------------------------------------------------------------------------

TEST_F(HudTest, ShowCatchingFishProgressSwitchesTheGaugeObject) {
    BuildHud();
    // The order covers both changes and a repeated false, so a version that merely toggled the
    // gauge would fail at the second false.
    for (const bool enable : {true, false, false, true}) {
        hud->ShowCatchingFishProgress(enable);
        EXPECT_EQ(hud->catchingfishProgress->ActiveSelf(), enable);
    }
}

TEST_F(HudTest, CaughtFishShowsTheGaugeUntilTheHudIsDestroyed) {
    BuildHud();
    // The gauge is hidden first, so that its being active afterwards can come only from the raised
    // event.
    hud->ShowCatchingFishProgress(false);
    // This reference is valid only while the HUD lives. It must not be read after the
    // DestroyImmediate below.
    GameObject& gauge = *hud->catchingfishProgress;
    Fish& fish = Create("Fish").AddComponent<Fish>();
    Fish::FishCaught.Raise(fish);
    EXPECT_TRUE(gauge.ActiveSelf());

    // Destroyed with its HUD, the subscription ends; a later catch reaches nothing.
    const std::size_t subscribers = Fish::FishCaught.SubscriberCount();
    // The event belongs to the class Fish and outlives the HUD, so a subscription left behind
    // would call into a destroyed object. The count is compared with the one before, not with
    // zero, because others may subscribe too.
    scene().DestroyImmediate(hud->gameObject());
    EXPECT_EQ(Fish::FishCaught.SubscriberCount(), subscribers - 1);
    // The fish is an object of its own, not a child of the HUD, so it can still be raised after
    // the HUD is gone.
    EXPECT_NO_THROW(Fish::FishCaught.Raise(fish));
}

// ---- Press handlers of the phase buttons -----------------------------------------------------

class HudButtonHandlersTest : public UiSceneTest {
  protected:
    // The press handlers act beyond the HUD, on the manager's joystick and on the ice cutter, so
    // everything is built in one scope and exists before the first press.
    void SetUp() override {
        platform::Scene::BuildScope scope(scene());
        AddPhaseObjects();
        hud = &AddHud();
        hint = &AddPanel<IceCuttingTutorialPanel>(*hud, "Hint");
        manager = &AddUiManager();
        AddJoystickInput(scene(), *manager);
    }

    Hud* hud = nullptr;
    IceCuttingTutorialPanel* hint = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(HudButtonHandlersTest, SelectSpotShowsTheContinueButtonAndStartsCutting) {
    Step();
    // Puts the buttons in the opposite state to the one expected after the press, so both checks
    // below see a real change.
    hud->ShowIceCuttingButton();
    hud->OnSelectSpotButtonPressed();
    EXPECT_FALSE(hud->iceCuttingButton->ActiveSelf());
    EXPECT_TRUE(hud->continueFishingButton->ActiveSelf());
    EXPECT_TRUE(hint->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->joystick->ActiveSelf());
    EXPECT_TRUE(IceCutter::Instance().gameObject().ActiveSelf());
    // A handler that failed to reach one of its partners could still leave the buttons right, so
    // the error log is checked as well.
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(HudButtonHandlersTest, ContinueFishingWalksAgainAndHidesTheHintShownOrNot) {
    // The second round runs on the scene the first one left, so it also shows that cutting can
    // start again after walking.
    for (const bool hintShown : {true, false}) {
        SCOPED_TRACE(hintShown ? "hint shown" : "hint hidden");
        Step();
        // This press shows the hint and the continue button and hides the joystick, which gives
        // the next press something to undo.
        hud->OnSelectSpotButtonPressed();
        if (!hintShown) {
            // Hides the hint by hand, so the continue handler meets a panel that is already hidden
            // and must neither fail nor show it again.
            hud->HidePanel<IceCuttingTutorialPanel>();
        }
        hud->OnContinueFisshingButtonPressed();
        EXPECT_TRUE(hud->iceCuttingButton->ActiveSelf());
        EXPECT_FALSE(hud->continueFishingButton->ActiveSelf());
        EXPECT_FALSE(hint->gameObject().ActiveSelf());
        EXPECT_TRUE(manager->joystick->ActiveSelf());
        EXPECT_FALSE(IceCutter::Instance().gameObject().ActiveSelf());
    }
    EXPECT_TRUE(engine->Errors().Empty());
}

}  // namespace
