// A transition of the template's state machine, a record in a transitions collection: from one
// state id to another, taken automatically when every one of its conditions holds for the game
// context. Only automatic transitions are ever taken.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/asset.h"
#include "template/condition.h"

namespace Torvik::Internal::BaseTemplate {

class GameStateTransition {
  public:
    using ConditionCallback = std::function<bool(const GameContextBase&)>;

    GameStateTransition() = default;
    GameStateTransition(std::int32_t enterState, std::int32_t outState, bool automatic,
                        std::vector<platform::Asset<Condition>> serializedConditions = {})
        : m_serializedConditions(std::move(serializedConditions)),
          m_enterState(enterState),
          m_outState(outState),
          m_automatic(automatic) {}

    // ---- Authored fields ----
    std::int32_t EnterState() const { return m_enterState; }  // the id of the state it leaves
    std::int32_t OutState() const { return m_outState; }      // the id of the state it enters
    bool Automatic() const { return m_automatic; }
    // Authored conditions. An empty entry is an error when the transition is checked.
    std::vector<platform::Asset<Condition>> m_serializedConditions;
    // Conditions supplied by code, checked before the authored ones.
    std::vector<ConditionCallback> m_conditions;

    // True when every callback, then every authored condition, holds; stops at the first that
    // does not. True without conditions.
    bool CheckTransition(const GameContextBase& context) const;

  private:
    std::int32_t m_enterState = 0;
    std::int32_t m_outState = 0;
    bool m_automatic = false;
};

}  // namespace Torvik::Internal::BaseTemplate
