// The joystick's look: its two images drawn or not as the tuning record says, without touching
// the joystick's own object.
#include <gtest/gtest.h>

#include "game_manager/game_manager.h"
#include "support/engine_fixture.h"
#include "ui/joystick_visibility.h"
#include "widgets/image.h"

namespace {

// Switches the drawing of a joystick's two images on and off and checks that the objects
// themselves stay active. Build makes a game manager with the wanted flag and a joystick beside
// it, and the creation step then applies the flag. Drawn reads the outcome from both images, which
// later calls of ShowJoystick change directly.
class JoystickVisibilityTest : public EngineTest {
  protected:
    // A game manager whose tuning record says `showJoystick`, and a joystick with two images.
    JoystickVisibility& Build(bool showJoystick) {
        // The scope holds back the creation steps until the flag and both image references are
        // set, since the joystick needs them there.
        platform::Scene::BuildScope scope(scene());
        GameManager& manager = Create("GameManager").AddComponent<GameManager>();
        manager.gameConfig = platform::Asset<GameConfig>::Make();
        manager.gameConfig->showJoystick = showJoystick;
        platform::GameObject& joystick = Create("Joystick");
        auto& visibility = joystick.AddComponent<JoystickVisibility>();
        visibility.joystickBg =
            &Create("Bg", &joystick.transform()).AddComponent<platform::Image>();
        visibility.joystickHandle =
            &Create("Handle", &joystick.transform()).AddComponent<platform::Image>();
        return visibility;
    }
    static bool Drawn(const JoystickVisibility& visibility) {
        // The two images must agree, so that one bool can stand for both.
        EXPECT_EQ(visibility.joystickBg->Enabled(), visibility.joystickHandle->Enabled());
        return visibility.joystickBg->Enabled();
    }
};

TEST_F(JoystickVisibilityTest, CreationAppliesTheTuningRecord) {
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        JoystickVisibility& visibility = Build(show);
        EXPECT_EQ(Drawn(visibility), show);
        EXPECT_TRUE(visibility.gameObject().ActiveSelf());
        // Removes the manager and joystick of this round, so the next Build starts with a single
        // game manager.
        scene().Clear();
    }
}

TEST_F(JoystickVisibilityTest, ShowJoystickSwitchesOnlyTheDrawing) {
    JoystickVisibility& visibility = Build(true);
    // Build starts with the images drawn, so each of the three calls is a real change.
    for (const bool show : {false, true, false}) {
        visibility.ShowJoystick(show);
        EXPECT_EQ(Drawn(visibility), show);
        EXPECT_TRUE(visibility.gameObject().ActiveSelf());
        EXPECT_TRUE(visibility.joystickBg->gameObject().ActiveSelf());
    }
}

}  // namespace
