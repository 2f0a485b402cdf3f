/*
 * Decides whether a transition's conditions hold, asking the authored assets only once the code
 * callbacks have agreed.
 */
#include "template/game_state_transition.h"

#include <algorithm>

namespace Torvik::Internal::BaseTemplate {

bool GameStateTransition::CheckTransition(const GameContextBase& context) const {
    // An empty list passes all_of; an empty callback in it throws std::bad_function_call.
    return std::all_of(m_conditions.begin(), m_conditions.end(),
                       [&](const ConditionCallback& holds) { return holds(context); }) &&
           std::all_of(m_serializedConditions.begin(), m_serializedConditions.end(),
                       [&](const platform::Asset<Condition>& condition) {
                           return condition->CheckCondition(context);
                       });
}

}  // namespace Torvik::Internal::BaseTemplate
