/*
 * Resets the context of whichever manager is the Instance when Invoke runs, and holds no reference
 * between calls.
 */
#include "template/reset_context_action.h"

#include "template/game_manager_base.h"

namespace Torvik::Internal::BaseTemplate {

void ResetContextAction::Invoke() {
    const platform::Ref<GameManagerBase> manager = GameManagerBase::Instance();
    manager->Context().Reset(manager->StatesManager->PropertiesCollections);
}

}  // namespace Torvik::Internal::BaseTemplate
