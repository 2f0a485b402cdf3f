/*
 * Reads the integer property, orders it against compareValue and passes the sign to Holds.
 */
#include "template/condition_compare_int_value.h"

namespace Torvik::Internal::BaseTemplate {

bool ConditionCompareIntValue::CheckCondition(const GameContextBase& context) const {
    return Holds(operation, CompareThreeWay(context.GetInt(attributeId), compareValue));
}

}  // namespace Torvik::Internal::BaseTemplate
