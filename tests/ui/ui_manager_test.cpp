// The screen manager: the registry of screens by exact class, hide callbacks, the joystick, the
// level-start preparation and the base screen's button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/level_completed_screen.h"
#include "ui/tutorial_screen.h"
#include "ui_scene_fixture.h"
#include "widgets/button.h"
#include "widgets/ui_rect.h"

namespace {

using platform::EmptyReferenceError;
using platform::GameObject;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A screen class derived from a game screen: registered under its own class only.
class SpecialTutorialScreen : public TutorialScreen {};

// Records taps and what its enable step saw.
class ProbeScreen : public UIScreen {
  public:
    // Overrides the base screen's tap handler, so a count here means that the click arrived
    // through the virtual call.
    void OnScreenTap() override { ++taps; }
    int taps = 0;
    // One entry for each enable, so the length tells how often the screen was enabled and the
    // values what it saw.
    std::vector<bool> callbackStoredAtEnable;

  protected:
    // Notes whether a hide callback was already stored when the object became active.
    void OnEnable() override { callbackStoredAtEnable.push_back(static_cast<bool>(hideCallback)); }
};

// The pointers stay null until a test builds its scene. Some tests call BuildGameScreens; others
// build a smaller or odder scene and fill only what they use.
class ScreenManagerTest : public UiSceneTest {
  protected:
    // A HUD with the objective bubble, and a manager with the three game screens.
    void BuildGameScreens() {
        // The scope closes when this function returns, so the creation hooks have run by the time
        // a test uses the pointers.
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        bubble = &AddLabelledPanel<BigObjectiveBubble>(*hud, "Bubble");
        manager = &AddUiManager();
        tutorial = &AddScreen<TutorialScreen>(manager->gameObject(), "Tutorial");
        completed = &AddScreen<LevelCompletedScreen>(manager->gameObject(), "Completed");
        transition = &AddTransitionScreen(manager->gameObject());
    }

    Hud* hud = nullptr;
    BigObjectiveBubble* bubble = nullptr;
    UIManager* manager = nullptr;
    TutorialScreen* tutorial = nullptr;
    LevelCompletedScreen* completed = nullptr;
    TransitionScreen* transition = nullptr;
};

// ---- Registry ---------------------------------------------------------------------------------

TEST_F(ScreenManagerTest, CreationRegistersAndHidesEveryScreenInactiveOnesIncluded) {
    GameObject* group = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        hud = &AddHud();
        manager = &AddUiManager();
        tutorial = &AddScreen<TutorialScreen>(manager->gameObject(), "Tutorial");
        // A screen inactive itself, under an inactive group, two levels down.
        group = &Create("Group", &manager->transform());
        group->SetActive(false);
        completed = &AddScreen<LevelCompletedScreen>(*group, "Completed");
        completed->gameObject().SetActive(false);
        transition = &AddTransitionScreen(*group);
    }
    // The joystick is a child of the manager as well but holds no screen, so it adds nothing to
    // the count.
    EXPECT_EQ(manager->screens.Size(), 3u);
    EXPECT_FALSE(tutorial->gameObject().ActiveSelf());
    EXPECT_FALSE(completed->gameObject().ActiveSelf());
    EXPECT_FALSE(transition->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->ActiveScreens());
    EXPECT_EQ(manager->uiHud.Get(), hud);
    // Creating the manager also leaves the HUD's catch gauge hidden.
    EXPECT_FALSE(hud->catchingfishProgress->ActiveSelf());

    // Shown under an inactive group, the screen is not active in the scene yet.
    manager->ShowScreen<LevelCompletedScreen>();
    // ActiveSelf is the object's own switch, while ActiveScreens also depends on its parents. The
    // first is therefore true here and the second false until the group is switched on.
    EXPECT_TRUE(completed->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->ActiveScreens());
    group->SetActive(true);
    EXPECT_TRUE(manager->ActiveScreens());
    manager->HideScreen<LevelCompletedScreen>();
    EXPECT_FALSE(manager->ActiveScreens());
}

TEST_F(ScreenManagerTest, ScreensAreFoundByTheirExactClassOnly) {
    // No plain TutorialScreen is built. A lookup that accepted derived classes would find this
    // one, and the failing calls below would succeed.
    SpecialTutorialScreen* special = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        AddHud();
        manager = &AddUiManager();
        special = &AddScreen<SpecialTutorialScreen>(manager->gameObject(), "Special");
    }
    manager->ShowScreen<SpecialTutorialScreen>();
    EXPECT_TRUE(special->gameObject().ActiveSelf());
    // The error names the class that was asked for, which tells the caller which screen the scene
    // lacks.
    EXPECT_THAT([&] { manager->ShowScreen<TutorialScreen>(); },
                ThrowsMessage<EmptyReferenceError>(HasSubstr("TutorialScreen")));
    EXPECT_THAT([&] { manager->HideScreen<UIScreen>(); },
                ThrowsMessage<EmptyReferenceError>(HasSubstr("UIScreen")));
}

TEST_F(ScreenManagerTest, SecondScreenOfAClassIsIgnoredAndLogged) {
    TutorialScreen* second = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        AddHud();
        manager = &AddUiManager();
        tutorial = &AddScreen<TutorialScreen>(manager->gameObject(), "First");
        second = &AddScreen<TutorialScreen>(manager->gameObject(), "Second");
    }
    // The first in creation order keeps the entry, and showing the class reaches only that one.
    EXPECT_EQ(manager->screens.Size(), 1u);
    EXPECT_TRUE(engine->Errors().Contains(
        "two screens of class TutorialScreen: keeping 'First', ignoring 'Second'"));
    EXPECT_FALSE(second->gameObject().ActiveSelf());  // hidden all the same
    manager->ShowScreen<TutorialScreen>();
    EXPECT_TRUE(tutorial->gameObject().ActiveSelf());
    EXPECT_FALSE(second->gameObject().ActiveSelf());
}

// ---- Hide callbacks ---------------------------------------------------------------------------

TEST_F(ScreenManagerTest, HideRunsTheCallbackOnceWhileTheScreenIsStillActive) {
    // The callback records the screen's own switch at the moment it runs, which shows that hiding
    // calls it before deactivating the object.
    BuildGameScreens();
    std::vector<bool> activeWhenRun;
    manager->ShowScreen<LevelCompletedScreen>(
        [&] { activeWhenRun.push_back(completed->gameObject().ActiveSelf()); });
    completed->Hide();
    EXPECT_EQ(activeWhenRun, std::vector<bool>{true});
    EXPECT_FALSE(completed->gameObject().ActiveSelf());
    // Both ways of hiding are tried again, on the screen itself and through the manager. The
    // callback was used up by the first hide, so the count stays at one.
    completed->Hide();
    manager->HideScreen<LevelCompletedScreen>();
    EXPECT_EQ(activeWhenRun.size(), 1u);
}

TEST_F(ScreenManagerTest, SecondShowReplacesOrClearsTheCallback) {
    struct Case {
        const char* name;
        bool secondHasCallback;
    };
    // A second show without a callback does not keep the first one: it leaves nothing to run.
    for (const Case& c : {Case{"replaced", true}, Case{"cleared", false}}) {
        SCOPED_TRACE(c.name);
        BuildGameScreens();
        int firstRuns = 0;
        int secondRuns = 0;
        manager->ShowScreen<LevelCompletedScreen>([&] { ++firstRuns; });
        if (c.secondHasCallback) {
            manager->ShowScreen<LevelCompletedScreen>([&] { ++secondRuns; });
        } else {
            manager->ShowScreen<LevelCompletedScreen>();
        }
        manager->HideScreen<LevelCompletedScreen>();
        // The second hide would show up as secondRuns == 2 if the callback survived its first run.
        manager->HideScreen<LevelCompletedScreen>();
        EXPECT_EQ(firstRuns, 0);
        EXPECT_EQ(secondRuns, c.secondHasCallback ? 1 : 0);
        // Empties the scene so that the next round does not build a second HUD and manager beside
        // the old ones.
        scene().Clear();
    }
}

TEST_F(ScreenManagerTest, ShowActivatesBeforeStoringTheCallback) {
    ProbeScreen* probe = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        AddHud();
        manager = &AddUiManager();
        probe = &AddScreen<ProbeScreen>(manager->gameObject(), "Probe");
    }
    // Activation runs the enable hook at once, so the callback is not there yet. A screen must not
    // count on hideCallback in OnEnable. The single entry also shows that building the scene did
    // not enable the probe.
    manager->ShowScreen<ProbeScreen>([] {});
    EXPECT_EQ(probe->callbackStoredAtEnable, std::vector<bool>{false});
    EXPECT_TRUE(probe->hideCallback);
}

TEST_F(ScreenManagerTest, FailingCallbackRunsOnlyOnce) {
    BuildGameScreens();
    int runs = 0;
    manager->ShowScreen<LevelCompletedScreen>([&] {
        ++runs;
        throw std::runtime_error("callback failed");
    });
    // The exception reaches the caller of HideScreen. The callback has to be given up before it is
    // run, or the next hide would throw again.
    EXPECT_THROW(manager->HideScreen<LevelCompletedScreen>(), std::runtime_error);
    manager->HideScreen<LevelCompletedScreen>();
    EXPECT_EQ(runs, 1);
    // The second hide completes normally, so a failed callback cannot keep the screen open for
    // good.
    EXPECT_FALSE(completed->gameObject().ActiveSelf());
}

TEST_F(ScreenManagerTest, CallbackMayShowTheScreenAgainWhileItRuns) {
    BuildGameScreens();
    int laterRuns = 0;
    std::vector<std::string> notes;
    // The callback uses what it holds after storing another one in its place.
    const std::string note = "a note long enough to live on the heap, not inside the callback";
    // `note` is captured by copy, so it lives inside the callback. Showing the screen again
    // replaces the stored callback while this one is running; if that destroyed the running one,
    // the next line would read a dead string.
    manager->ShowScreen<LevelCompletedScreen>([&, note] {
        manager->ShowScreen<LevelCompletedScreen>([&] { ++laterRuns; });
        notes.push_back(note);
    });
    manager->HideScreen<LevelCompletedScreen>();
    EXPECT_EQ(notes, std::vector<std::string>{note});
    // Hide clears what is stored after the callback ran and hides the screen: the nested
    // showing is undone.
    EXPECT_FALSE(completed->hideCallback);
    EXPECT_FALSE(completed->gameObject().ActiveSelf());
    // Nothing is left to run, so the callback stored by the nested showing is dropped without ever
    // being called.
    manager->HideScreen<LevelCompletedScreen>();
    EXPECT_EQ(laterRuns, 0);
}

// ---- Joystick and level start -----------------------------------------------------------------

TEST_F(ScreenManagerTest, EnableJoystickSwitchesTheJoystickObject) {
    BuildGameScreens();
    // The repeated `true` checks that the call sets the given state and does not toggle it: a
    // toggle would switch the joystick off on the third step.
    for (const bool enable : {false, true, true, false}) {
        manager->EnableJoystick(enable);
        EXPECT_EQ(manager->joystick->ActiveSelf(), enable);
    }
}

TEST_F(ScreenManagerTest, SetupFtueHidesButtonsThenJoystickThenShowsTheBubble) {
    BuildGameScreens();
    // Both buttons are switched on first, so finding them off later is the work of SetupFTUE and
    // not their starting state.
    hud->ShowContinueFishingButton();
    hud->iceCuttingButton->SetActive(true);
    struct Seen {
        bool iceCutting, continueFishing, joystick;
    };
    std::vector<Seen> seen;
    // The probe sits on the bubble's own object and takes its snapshot at the moment the bubble is
    // activated. That makes the order visible: anything hidden after the bubble appears would
    // still be recorded as on.
    bubble->gameObject().AddComponent<EnableProbe>().onEnable = [&] {
        seen.push_back({hud->iceCuttingButton->ActiveSelf(),
                        hud->continueFishingButton->ActiveSelf(), manager->joystick->ActiveSelf()});
    };
    manager->SetupFTUE();
    // Stops the test here if the bubble was not enabled exactly once, since the lines below read
    // the first entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].iceCutting);
    EXPECT_FALSE(seen[0].continueFishing);
    EXPECT_FALSE(seen[0].joystick);
    EXPECT_TRUE(bubble->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->joystick->ActiveSelf());
}

// ---- The base screen's button -----------------------------------------------------------------

TEST_F(ScreenManagerTest, ScreenClicksReachTheOverriddenTapHandler) {
    struct Case {
        const char* name;
        bool hasButton;  // the screen's object brings its own button
    };
    for (const Case& c : {Case{"button added", false}, Case{"own button taken", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& object = Create("Probe");
        // The object stays inactive while it is put together, so the screen's hooks run only after
        // its rectangle and, in the second case, its own button exist.
        object.SetActive(false);
        auto& rect = object.AddComponent<platform::UiRect>();
        // Covers the whole display, so a tap in the middle lands on the screen.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        if (c.hasButton) {
            object.AddComponent<platform::Button>();
        }
        auto& probe = object.AddComponent<ProbeScreen>();
        object.SetActive(true);
        // One button in both cases: the screen adds one where there is none and reuses the one it
        // finds, as a second could report the same click twice.
        EXPECT_EQ(object.GetComponents<platform::Button>().size(), 1u);
        Step();
        Tap();
        EXPECT_EQ(probe.taps, 1);
        // Removes this round's full-size screen at once, so that it cannot take the tap of the
        // next round.
        scene().DestroyImmediate(object);
    }
}

TEST_F(ScreenManagerTest, TransitionScreenAddsNoButton) {
    BuildGameScreens();
    // Both screens are shown before looking, so their setup has had its chance to add a button.
    // The tutorial screen is the counterexample: it does have one.
    manager->ShowScreen<TransitionScreen>();
    manager->ShowScreen<TutorialScreen>();
    EXPECT_EQ(transition->gameObject().GetComponent<platform::Button>(), nullptr);
    EXPECT_NE(tutorial->gameObject().GetComponent<platform::Button>(), nullptr);
}

}  // namespace
