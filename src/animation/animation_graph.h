// The resolved form of an AnimationController that an animator plays: a snapshot of the
// controller with names turned into indices and every field checked once, when the animator
// takes the controller. Later edits of the authored record do not reach it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/animation_controller.h"

namespace platform {

struct ResolvedParameter {
    int id;
    std::string name;
    AnimationParameterKind kind;
    float defaultValue;  // booleans as 0 or 1
};

struct ResolvedCondition {
    std::size_t parameter;  // index into the parameters
    ConditionMode mode;
    float threshold;
};

struct ResolvedTransition {
    std::size_t target;  // index into the states
    std::vector<ResolvedCondition> conditions;
    std::optional<float> exitTime;
};

struct ResolvedState {
    std::string name;
    float clipLength;  // [Units: seconds]
    bool looping;
    float speed;
    std::optional<std::size_t> forwardParameter;  // root motion parameters' indices
    float forwardSpeed;                           // [Units: world units/s per unit]
    std::optional<std::size_t> turnParameter;
    float turnSpeed;  // [Units: degrees/s per unit]
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
    std::vector<ResolvedTransition> transitions;  // from this state, in authored order
};

struct AnimationGraph {
    // Throws EngineError naming the controller, the field and what was expected.
    explicit AnimationGraph(const AnimationController& controller);
    // The graph of an equal controller while some animator still holds it, else a new one:
    // animators of one controller share one graph. Throws as the constructor does.
    static std::shared_ptr<const AnimationGraph> Shared(const AnimationController& controller);

    // Index of the parameter with this id, if any.
    std::optional<std::size_t> FindParameter(int id) const;

    std::string controllerName;
    std::vector<ResolvedParameter> parameters;
    std::vector<ResolvedState> states;
    std::vector<ResolvedTransition> anyState;  // from any state, in authored order
    std::size_t defaultState = 0;

  private:
    AnimationController _source;  // what the graph was resolved from, to find equal controllers
};

}  // namespace platform
