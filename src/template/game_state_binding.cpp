/*
 * Ties a component's two event lists to a state for the component's lifetime.
 */
#include "template/game_state_binding.h"

#include "engine/engine.h"
#include "template/game_manager_base.h"

namespace Torvik::Internal::BaseTemplate {

void GameStateBinding::OnCreate() {
    if (!GameManagerBase::Instance()->GetState(StateId, m_stateRef)) {
        platform::Engine::Current().Errors().Log(kStateNotFoundMessage);
        return;
    }
    m_stateRef->RegisterStateEnterEvent(m_onStateEnter, priority);
    m_stateRef->RegisterStateExitEvent(m_onStateExit, priority);
}

void GameStateBinding::OnDestroy() {
    // Empty when the lookup found nothing, so nothing was registered. Otherwise the state still
    // points at this component's lists and must drop them.
    if (m_stateRef) {
        m_stateRef->UnregisterStateEnterEvent(m_onStateEnter);
        m_stateRef->UnregisterStateExitEvent(m_onStateExit);
    }
}

}  // namespace Torvik::Internal::BaseTemplate
