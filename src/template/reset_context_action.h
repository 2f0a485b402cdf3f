// An action asset that brings the game context of GameManagerBase back to the authored values of
// its state machine's property declarations.
#pragma once

#include "template/serialized_action.h"

namespace Torvik::Internal::BaseTemplate {

class ResetContextAction : public SerializedAction {
  public:
    // Reset of the manager's context with StatesManager's PropertiesCollections.
    void Invoke() override;
};

}  // namespace Torvik::Internal::BaseTemplate
