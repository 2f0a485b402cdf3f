/*
 * Supplies the base condition's answer, false whatever the context holds.
 */
#include "template/condition.h"

namespace Torvik::Internal::BaseTemplate {

bool Condition::CheckCondition(const GameContextBase&) const {
    return false;
}

}  // namespace Torvik::Internal::BaseTemplate
