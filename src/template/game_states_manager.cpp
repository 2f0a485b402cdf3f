/*
 * Maps ids to states and back, and searches the authored transitions for one that leaves the
 * current state. The search first turns the current state into its id, because transitions refer
 * to states by id.
 */
#include "template/game_states_manager.h"

#include "core/errors.h"

namespace Torvik::Internal::BaseTemplate {
namespace {

// The index of this very state in the list; -1 when absent.
template <class List>
std::int32_t IndexOf(const List& list, const GameState* state) {
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index].Get() == state) {
            return static_cast<std::int32_t>(index);
        }
    }
    return -1;
}

}  // namespace

platform::Asset<GameState> GameStatesManager::GetState(std::int32_t id) const {
    if (id < GameState::kOrdinaryIdOffset) {
        return platform::At(ReservedStates, id);
    }
    // Id 103 gives index 3; an index past the end gives an empty reference instead of an error.
    const auto index = static_cast<std::size_t>(id % GameState::kOrdinaryIdOffset);
    return index < States.size() ? States[index] : nullptr;
}

std::int32_t GameStatesManager::GetStateIndex(const platform::Asset<GameState>& state) const {
    if (!state) {
        return -1;
    }
    std::int32_t index = IndexOf(States, state.Get());
    if (index < 0) {
        index = IndexOf(ReservedStates, state.Get());
    }
    // The state's own reserved flag decides the offset, so it must agree with the list that holds
    // the state.
    return index < 0 ? -1 : state->GetIdFromIndex(index);
}

bool GameStatesManager::CheckTransitions(const GameContextBase& context,
                                         const platform::Asset<GameState>& current,
                                         std::int32_t& outStateId) const {
    // Set first, so the caller reads -1 after any false return.
    outStateId = -1;
    if (!current || TransitionsCollections.empty()) {
        return false;
    }
    const std::int32_t currentId = GetStateIndex(current);
    for (const auto& collection : TransitionsCollections) {
        if (!collection) {
            continue;
        }
        for (const GameStateTransition& transition : collection->Transitions()) {
            // Conditions run only for automatic transitions out of the current state. One that
            // leads back to the same state is passed over and the search goes on.
            if (transition.Automatic() && transition.EnterState() == currentId &&
                transition.CheckTransition(context) && transition.OutState() != currentId) {
                outStateId = transition.OutState();
                return true;
            }
        }
    }
    return false;
}

}  // namespace Torvik::Internal::BaseTemplate
