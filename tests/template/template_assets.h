// Builders for the template runtime's authored assets in tests: property declarations and their
// collections, comparing conditions and transitions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/asset.h"
#include "template/compare_operation.h"
#include "template/condition_compare_float_value.h"
#include "template/condition_compare_int_value.h"
#include "template/game_context_properties_collection.h"
#include "template/game_context_property_base.h"
#include "template/game_state_transition.h"

namespace template_test {

using namespace Torvik::Internal::BaseTemplate;
using ValueType = GameContextPropertyBase::ValueType;

// The value is passed as text whatever the kind, for example "1.5" with ValueType::Float. The
// property is held by a shared pointer, the element form that Collection takes in its list.
inline std::shared_ptr<GameContextPropertyBase> Declare(std::string id, ValueType type,
                                                        std::string text) {
    return std::make_shared<GameContextPropertyBase>(std::move(id), type, std::move(text));
}

// Takes the list by value and moves it into the asset, so a caller that built its own list can
// hand it over with std::move. The list's entries are pointers, so the properties themselves are
// not duplicated.
inline platform::Asset<GameContextPropertiesCollection> Collection(
    GameContextPropertiesCollection::PropertyList properties) {
    return platform::Asset<GameContextPropertiesCollection>::Make(std::move(properties));
}

inline platform::Asset<Condition> IntCondition(std::string id, CompareOperation operation,
                                               std::int32_t value) {
    // Made as the concrete type because the fields below belong to it. The return converts it to
    // the base Condition, which lets integer and float conditions stand in the same list.
    auto condition = platform::Asset<ConditionCompareIntValue>::Make();
    condition->attributeId = std::move(id);
    condition->operation = operation;
    condition->compareValue = value;
    return condition;
}

inline platform::Asset<Condition> FloatCondition(std::string id, CompareOperation operation,
                                                 float value) {
    // Works like IntCondition, but the bound stays a float, so 1.5 is not cut to 1.
    auto condition = platform::Asset<ConditionCompareFloatValue>::Make();
    condition->attributeId = std::move(id);
    condition->operation = operation;
    condition->compareValue = value;
    return condition;
}

// An automatic transition from `from` to `to`, taken when the integer property compares so.
inline GameStateTransition WhenInt(std::int32_t from, std::int32_t to, std::string id,
                                   CompareOperation operation, std::int32_t value) {
    // The third argument marks the transition as automatic, and the braces make a list holding
    // this single condition.
    return GameStateTransition(from, to, true, {IntCondition(std::move(id), operation, value)});
}

}  // namespace template_test
