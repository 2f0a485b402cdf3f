/*
 * Drives the state machine from the game context. Initialize builds the context, subscribes to its
 * changes and schedules the first state; after that, a context change can lead through the
 * transition search to SetGameState, which runs the exit and entry actions.
 */
#include "template/game_manager_base.h"

#include "core/errors.h"

namespace Torvik::Internal::BaseTemplate {

GameManagerBase::GameManagerBase() {
    RegisterOperation(kEnterFirstStateOperation, [this] { SetGameState(0); });
}

GameContextBase& GameManagerBase::Context() const {
    if (_context == nullptr) {
        throw platform::EmptyReferenceError(
            "GameManagerBase has no context: it was not initialised through Instance()");
    }
    return *_context;
}

bool GameManagerBase::GetState(std::int32_t id, platform::Asset<GameState>& state) const {
    state = StatesManager->GetState(id);
    return static_cast<bool>(state);
}

void GameManagerBase::SetGameState(std::int32_t id) {
    // Local references keep each state alive while its actions run, whatever they change.
    platform::Asset<GameState> previous;
    if (const platform::Asset<GameState> leaving = _currentGameState) {
        leaving->InvokeStateExit();
        previous = leaving;
    }
    // An id without a state stores an empty reference, which stops automatic transitions until
    // SetGameState is given a valid id.
    _currentGameState = StatesManager->GetState(id);
    if (const platform::Asset<GameState> entering = _currentGameState) {
        entering->InvokeStateEnter();
    }
    // Entry actions may change state again, and the inner change is then raised first. Going from
    // A to B, whose entry moves on to C, raises (B, C) and then (A, C).
    OnGamestateChanged.Raise(previous, _currentGameState);
}

void GameManagerBase::Initialize() {
    _context = std::make_shared<GameContextBase>();
    _context->Initialize(StatesManager->PropertiesCollections);
    // Subscribed only now: the changes Initialize raised reach no transition search.
    _contextSubscription = _context->OnContextChanged.Connect(
        [this](GameContextBase& context) { HandleContextChanged(context); });
    CallLater(kEnterFirstStateOperation, 0.0f);
}

void GameManagerBase::HandleContextChanged(GameContextBase& context) {
    std::int32_t id = -1;
    if (StatesManager->CheckTransitions(context, _currentGameState, id)) {
        SetGameState(id);
    }
}

}  // namespace Torvik::Internal::BaseTemplate
