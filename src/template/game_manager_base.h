// The template's game manager: a scene-wide single component that owns the game context and the
// current state of the state machine. The first read of Instance() initialises it; one frame
// later it enters reserved state 0. It changes state on request and whenever a context write
// satisfies an automatic transition out of the current state.
#pragma once

#include <cstdint>
#include <memory>

#include "core/asset.h"
#include "core/event.h"
#include "game_manager/singleton.h"
#include "template/game_context_base.h"
#include "template/game_state.h"
#include "template/game_states_manager.h"

namespace Torvik::Internal::BaseTemplate {

class GameManagerBase : public InitializableSingleton<GameManagerBase> {
  public:
    // Name of the delayed call that enters the first reserved state.
    static constexpr const char* kEnterFirstStateOperation = "EnterFirstState";

    GameManagerBase();

    // ---- Set in the scene ----
    platform::Asset<GameStatesManager> StatesManager;

    // ---- State ----
    // The context made by Initialize; EmptyReferenceError before that.
    GameContextBase& Context() const;
    // Empty until the first state is entered, and after a change to an id that names no state.
    const platform::Asset<GameState>& CurrentGameState() const { return _currentGameState; }
    // Raised after every state change with the previous state and the state current after the
    // new one's entry actions ran (so after any change those actions made).
    platform::Event<platform::Asset<GameState>, platform::Asset<GameState>> OnGamestateChanged;

    // ---- Operations ----
    // `state` = StatesManager's state for the id; true when it is not empty.
    bool GetState(std::int32_t id, platform::Asset<GameState>& state) const;
    // Exits the current state (if any), makes the id's state current and enters it (if any),
    // then raises OnGamestateChanged. Asking for the current state's id exits and re-enters it.
    // An id below 100 beyond the reserved list throws IndexOutOfRangeError after the exit.
    virtual void SetGameState(std::int32_t id);
    // Makes a new context from StatesManager's declarations, lets its changes drive the
    // transitions, and schedules the entry into state 0 for a later frame.
    void Initialize() override;

  private:
    // Takes the first automatic transition that the context now satisfies, if any.
    void HandleContextChanged(GameContextBase& context);

    std::shared_ptr<GameContextBase> _context;
    platform::Connection _contextSubscription;
    platform::Asset<GameState> _currentGameState;
};

}  // namespace Torvik::Internal::BaseTemplate
