// A condition that compares an integer property of the game context with an authored integer.
// The read is strict: an absent property or one of another kind is an error.
#pragma once

#include <cstdint>
#include <string>

#include "template/compare_operation.h"
#include "template/condition.h"

namespace Torvik::Internal::BaseTemplate {

class ConditionCompareIntValue : public Condition {
  public:
    std::string attributeId;  // the context property compared
    CompareOperation operation = CompareOperation::LessThan;
    std::int32_t compareValue = 0;

    bool CheckCondition(const GameContextBase& context) const override;
};

}  // namespace Torvik::Internal::BaseTemplate
