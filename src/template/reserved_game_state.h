// A reserved state of the template's state machine: one of the first hundred ids (its index in
// the manager's reserved list). State 0 is entered when the machine starts.
#pragma once

#include "template/game_state.h"

namespace Torvik::Internal::BaseTemplate {

class ReservedGameState : public GameState {
  public:
    ReservedGameState() { m_IsReservedFlag = true; }
};

}  // namespace Torvik::Internal::BaseTemplate
