// A scene with the template's game manager and a small authored state machine: reserved states
// 0 and 1, ordinary states 100 and 101, the properties "score" (integer, 0), "speed" (float,
// 1.5) and "title" (text), and one transitions collection for the test to fill.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "template/game_manager_base.h"
#include "template_assets.h"

namespace template_test {

class StateMachineTest : public EngineTest {
  protected:
    StateMachineTest() {
        states->ReservedStates = {platform::Asset<ReservedGameState>::Make(),
                                  platform::Asset<ReservedGameState>::Make()};
        states->States = {platform::Asset<GameState>::Make(), platform::Asset<GameState>::Make()};
        states->PropertiesCollections = {Collection({Declare("score", ValueType::Int, "0"),
                                                     Declare("speed", ValueType::Float, "1.5"),
                                                     Declare("title", ValueType::String, "Ice")})};
        states->TransitionsCollections = {transitions};
    }

    // A manager on its own object, set up with the state machine; not yet initialised.
    template <class Manager = GameManagerBase>
    Manager& PlaceManager() {
        Manager& manager = Create("manager").AddComponent<Manager>();
        manager.StatesManager = states;
        return manager;
    }
    GameManagerBase& Manager() { return *GameManagerBase::Instance(); }
    GameContextBase& Context() { return Manager().Context(); }
    platform::Asset<GameState> State(std::int32_t id) const { return states->GetState(id); }

    // An event list, kept for the whole test, that logs `name` and then runs `then`.
    platform::EventList& Action(std::string name, std::function<void()> then = {}) {
        platform::EventList& event = _actions.emplace_back();
        event.Subscribe([this, name, then] {
            seen.push_back(name);
            if (then) {
                then();
            }
        });
        return event;
    }
    // Logs "enter <id>" and "exit <id>" for the state.
    void Watch(std::int32_t id) {
        State(id)->RegisterStateEnterEvent(Action("enter " + std::to_string(id)), 0);
        State(id)->RegisterStateExitEvent(Action("exit " + std::to_string(id)), 0);
    }
    void AddTransition(GameStateTransition transition) {
        transitions->Transitions().push_back(std::move(transition));
    }
    // The id of a state, for messages and comparisons; -1 for none.
    std::int32_t IdOf(const platform::Asset<GameState>& state) const {
        return states->GetStateIndex(state);
    }

    platform::Asset<GameStatesManager> states = platform::Asset<GameStatesManager>::Make();
    platform::Asset<GameStateTransitionsCollection> transitions =
        platform::Asset<GameStateTransitionsCollection>::Make();
    std::vector<std::string> seen;

  private:
    std::deque<platform::EventList> _actions;
};

}  // namespace template_test
