// The authored description of the template's state machine: its reserved and ordinary states,
// the property declarations of its game context and its transitions. Looks states up by id and
// searches the transition to take when the context changes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/asset.h"
#include "template/game_context_base.h"
#include "template/game_state.h"
#include "template/game_state_transitions_collection.h"
#include "template/reserved_game_state.h"

namespace Torvik::Internal::BaseTemplate {

class GameStatesManager {
  public:
    // ---- Authored fields ----
    std::vector<platform::Asset<ReservedGameState>> ReservedStates;  // ids 0 to 99
    std::vector<platform::Asset<GameState>> States;                  // ids 100 and up
    GameContextBase::PropertiesCollections PropertiesCollections;
    std::vector<platform::Asset<GameStateTransitionsCollection>> TransitionsCollections;

    // ---- States and ids ----
    // An id below 100: that entry of ReservedStates (IndexOutOfRangeError when the list is
    // shorter). Otherwise entry (id modulo 100) of States, or empty when the list is shorter.
    platform::Asset<GameState> GetState(std::int32_t id) const;
    // The id of this very state: its index in States (searched first) or ReservedStates, plus
    // 100 unless the state is reserved. -1 when neither list holds it or it is empty.
    std::int32_t GetStateIndex(const platform::Asset<GameState>& state) const;

    // ---- Transitions ----
    // The first automatic transition, in collection order and then array order, that leaves
    // `current`, leads to another state and whose conditions hold: true with its target in
    // `outStateId`. False, with -1, when there is none, `current` is empty or there are no
    // collections. Empty collections are skipped.
    bool CheckTransitions(const GameContextBase& context, const platform::Asset<GameState>& current,
                          std::int32_t& outStateId) const;
};

}  // namespace Torvik::Internal::BaseTemplate
