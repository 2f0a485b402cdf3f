// A condition that compares a float property of the game context with an authored float.
// The read is strict: an absent property or one of another kind is an error.
#pragma once

#include <string>

#include "template/compare_operation.h"
#include "template/condition.h"

namespace Torvik::Internal::BaseTemplate {

class ConditionCompareFloatValue : public Condition {
  public:
    std::string attributeId;  // the context property compared
    CompareOperation operation = CompareOperation::LessThan;
    float compareValue = 0.0f;

    bool CheckCondition(const GameContextBase& context) const override;
};

}  // namespace Torvik::Internal::BaseTemplate
