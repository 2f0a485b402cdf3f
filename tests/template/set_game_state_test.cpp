// The state button: a press on the button on its own object asks the game manager for its
// state; a destroyed component or a missing button or manager never breaks the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "state_machine_fixture.h"
#include "template/set_game_state.h"
#include "widgets/button.h"
#include "widgets/ui_rect.h"

namespace template_test {
namespace {

class SetGameStateTest : public StateMachineTest {
  protected:
    // A button covering the middle of the display, with a SetGameState for `stateIndex`.
    platform::Button& PlaceButton(std::int32_t stateIndex) {
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& object = Create("StateButton");
        object.AddComponent<platform::UiRect>();  // 100 x 100 pixels around the middle
        auto& button = object.AddComponent<platform::Button>();
        object.AddComponent<SetGameState>().stateIndex = stateIndex;
        return button;
    }
    // A manager in state 0.
    void StartManager() {
        PlaceManager();
        Manager();
        Step();
    }
    // A press and a release in the middle of the display, as a player's tap.
    void Tap() {
        const glm::vec2 middle = engine->GetDisplay().Size() * 0.5f;
        engine->GetInput().QueuePointerDown(0, middle);
        Step();
        engine->GetInput().QueuePointerUp(0, middle);
        Step();
    }
};

TEST_F(SetGameStateTest, ATapAsksTheManagerForTheState) {
    Watch(0);
    Watch(101);
    StartManager();
    PlaceButton(101);
    Tap();
    EXPECT_EQ(Manager().CurrentGameState(), State(101));
    EXPECT_EQ(seen, (std::vector<std::string>{"enter 0", "exit 0", "enter 101"}));
    Tap();  // asking again exits and re-enters the state
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(SetGameStateTest, TheStateIndexIsReadAtEachPress) {
    StartManager();
    PlaceButton(100);
    auto& component = *scene().FindObject("StateButton")->GetComponent<SetGameState>();
    EXPECT_EQ(component.StateIndex(), 100);
    component.stateIndex = 1;
    Tap();
    EXPECT_EQ(Manager().CurrentGameState(), State(1));
}

TEST_F(SetGameStateTest, ADestroyedComponentIsNeverCalled) {
    StartManager();
    PlaceButton(100);
    platform::GameObject& object = *scene().FindObject("StateButton");
    scene().Destroy(*object.GetComponent<SetGameState>());
    Step();
    Tap();
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(SetGameStateTest, WithoutAButtonOnItsObjectTheCreationFailsWithAClearMessage) {
    Create("Bare").AddComponent<SetGameState>();
    EXPECT_TRUE(engine->Errors().Contains("SetGameState on 'Bare' needs a Button"));
}

TEST_F(SetGameStateTest, WithoutAManagerThePressFailsAndTheGameGoesOn) {
    PlaceButton(100);
    Tap();
    EXPECT_TRUE(engine->Errors().Contains("GameManagerBase"));
    Tap();  // the button still works
    EXPECT_EQ(engine->Errors().Entries().size(), 2u);
}

}  // namespace
}  // namespace template_test
