/*
 * Builds parameter and condition records by position, so the values in each brace list must follow
 * the member order declared in the header.
 */
#include "animation/animation_controller.h"

#include <utility>

namespace platform {

AnimationParameter AnimationParameter::Float(std::string name, float defaultValue) {
    return {std::move(name), AnimationParameterKind::Float, defaultValue, false};
}

// The unused float default stays 0 because the defaulted equality compares it for boolean
// parameters too.
AnimationParameter AnimationParameter::Bool(std::string name, bool defaultValue) {
    return {std::move(name), AnimationParameterKind::Bool, 0.0f, defaultValue};
}

TransitionCondition TransitionCondition::IsTrue(std::string parameter) {
    return {std::move(parameter), ConditionMode::IsTrue, 0.0f};
}

TransitionCondition TransitionCondition::IsFalse(std::string parameter) {
    return {std::move(parameter), ConditionMode::IsFalse, 0.0f};
}

TransitionCondition TransitionCondition::Greater(std::string parameter, float threshold) {
    return {std::move(parameter), ConditionMode::Greater, threshold};
}

// Less and Greater are both strict: with threshold 0.5 on each, a parameter at exactly 0.5 meets
// neither.
TransitionCondition TransitionCondition::Less(std::string parameter, float threshold) {
    return {std::move(parameter), ConditionMode::Less, threshold};
}

}  // namespace platform
