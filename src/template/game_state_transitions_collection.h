// An authored collection of state transitions. The state machine searches the collections in
// their order and each one in array order; the first transition that qualifies is taken.
#pragma once

#include <vector>

#include "template/game_state_transition.h"

namespace Torvik::Internal::BaseTemplate {

class GameStateTransitionsCollection {
  public:
    GameStateTransitionsCollection() = default;
    explicit GameStateTransitionsCollection(std::vector<GameStateTransition> transitions)
        : m_Transitions(std::move(transitions)) {}

    const std::vector<GameStateTransition>& Transitions() const { return m_Transitions; }
    // For code that adds condition callbacks to authored transitions.
    std::vector<GameStateTransition>& Transitions() { return m_Transitions; }

  private:
    std::vector<GameStateTransition> m_Transitions;
};

}  // namespace Torvik::Internal::BaseTemplate
