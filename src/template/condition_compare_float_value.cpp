/*
 * Reads the float property, orders it against compareValue and lets Holds apply the operation to
 * the sign.
 */
#include "template/condition_compare_float_value.h"

namespace Torvik::Internal::BaseTemplate {

bool ConditionCompareFloatValue::CheckCondition(const GameContextBase& context) const {
    return Holds(operation, CompareThreeWay(context.GetFloat(attributeId), compareValue));
}

}  // namespace Torvik::Internal::BaseTemplate
