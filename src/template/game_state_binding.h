// Attaches designer-made event lists to the entry and exit of one state of the template's state
// machine, with a priority. Registers when created (logging when the id names no state) and
// unregisters when destroyed.
#pragma once

#include <cstdint>

#include "core/asset.h"
#include "core/component.h"
#include "core/event.h"
#include "template/game_state.h"

namespace Torvik::Internal::BaseTemplate {

class GameStateBinding : public platform::Component {
  public:
    // Logged when StateId names no state.
    static constexpr const char* kStateNotFoundMessage =
        "State not found! - probably not added to States Manager";

    // ---- Set in the scene ----
    std::int32_t StateId = 0;  // the id of the bound state
    // Order among the state's callbacks. [Limit: -10 to +10; others never run]
    std::int32_t priority = 0;
    platform::EventList m_onStateEnter;  // raised when the state is entered
    platform::EventList m_onStateExit;   // raised when the state is left

    std::int32_t Priority() const { return priority; }
    platform::EventList& EnterEvent() { return m_onStateEnter; }
    platform::EventList& ExitEvent() { return m_onStateExit; }

  protected:
    // Finds the state through GameManagerBase's Instance (which may initialise the manager) and
    // registers both event lists on it; logs kStateNotFoundMessage when there is no such state.
    void OnCreate() override;
    void OnDestroy() override;

  private:
    platform::Asset<GameState> m_stateRef;  // the bound state, found at creation
};

}  // namespace Torvik::Internal::BaseTemplate
