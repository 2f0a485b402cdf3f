/*
 * Turns a press of the object's button into a state request to the game manager.
 */
#include "template/set_game_state.h"

#include "core/errors.h"
#include "core/game_object.h"
#include "template/game_manager_base.h"

namespace Torvik::Internal::BaseTemplate {

void SetGameState::OnCreate() {
    m_button = gameObject().GetComponent<platform::Button>();
    if (!m_button) {
        throw platform::EmptyReferenceError("SetGameState on '" + gameObject().Name() +
                                            "' needs a Button on the same object");
    }
    // Instance is looked up at the press, not here, so the manager is not needed yet at creation.
    _pressListener = m_button->OnClick.Connect(
        [this] { GameManagerBase::Instance()->SetGameState(stateIndex); });
}

}  // namespace Torvik::Internal::BaseTemplate
