// The tutorial screen, dismissed by a press from the frame after it was shown on, and the
// level-completed screen's reload of the game scene.
#include <gtest/gtest.h>

#include "ui/level_completed_screen.h"
#include "ui/tutorial_screen.h"
#include "ui_scene_fixture.h"

namespace {

class TutorialScreenTest : public UiSceneTest {
  protected:
    // `showOnPress` first, so that it updates before the screens in a frame.
    void SetUp() override {
        platform::Scene::BuildScope scope(scene());
        showOnPress = &Create("ShowOnPress").AddComponent<PressProbe>();
        AddHud();
        manager = &AddUiManager();
        tutorial = &AddScreen<TutorialScreen>(manager->gameObject(), "Tutorial");
    }
    bool Shown() const { return tutorial->gameObject().ActiveSelf(); }

    PressProbe* showOnPress = nullptr;
    UIManager* manager = nullptr;
    TutorialScreen* tutorial = nullptr;
};

TEST_F(TutorialScreenTest, PressAnywhereHidesItThroughHide) {
    int callbacks = 0;
    manager->ShowScreen<TutorialScreen>([&] { ++callbacks; });
    Step(3);
    EXPECT_TRUE(Shown());
    Tap({5, 5});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TutorialScreenTest, PressThatShowsItDoesNotHideIt) {
    // The second round shows a screen that has started already and updates in that same frame.
    for (const char* round : {"first showing", "showing again"}) {
        SCOPED_TRACE(round);
        showOnPress->onPress = [&] { manager->ShowScreen<TutorialScreen>(); };
        Tap();
        EXPECT_TRUE(Shown());
        showOnPress->onPress = nullptr;
        Tap();
        EXPECT_FALSE(Shown());
    }
}

class LevelCompletedScreenTest : public UiSceneTest {};

TEST_F(LevelCompletedScreenTest, NextLevelReloadsTheGameSceneAtTheEndOfTheFrame) {
    int builds = 0;
    engine->RegisterScene(0, [&](platform::Scene& loaded) {
        ++builds;
        loaded.CreateObject("FreshLevel");
    });
    LevelCompletedScreen* screen = nullptr;
    {
        platform::Scene::BuildScope scope(scene());
        AddHud();
        UIManager& manager = AddUiManager();
        screen = &AddScreen<LevelCompletedScreen>(manager.gameObject(), "Completed");
    }
    UIManager::Instance().ShowScreen<LevelCompletedScreen>();
    screen->NextLevel();
    EXPECT_EQ(builds, 0);
    Step();
    EXPECT_EQ(builds, 1);
    EXPECT_NE(scene().FindObject("FreshLevel"), nullptr);
    EXPECT_EQ(scene().FindObject("UI"), nullptr);
}

}  // namespace
