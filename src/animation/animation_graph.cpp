/*
 * Turns an authored controller into a graph that plays by index, and throws on bad content before
 * a graph exists. Construction resolves the parameters first, then the states, then the default
 * state, and last the transitions, which are filed under their source state or in the any-state
 * list. The order matters, because later steps rely on unique names and on a state list that is
 * filled and not empty. Finished graphs are remembered by weak reference, so equal controllers get
 * the same graph for as long as something holds it.
 */
#include "animation/animation_graph.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/errors.h"

namespace platform {
namespace {

// Resolves and checks one controller; every failure names the controller and the field.
class Resolver {
  public:
    explicit Resolver(const AnimationController& controller) : _controller(controller) {}

    // Marked as not returning, which lets StateIndex and ParameterIndex end in a call to it
    // without a return value.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw EngineError("animation controller '" + _controller.name + "': " + field + ": " +
                          problem);
    }

    void RequireFinite(const std::string& field, float value, const char* expected) const {
        if (!std::isfinite(value)) {
            Fail(field, "is not a finite number; expected " + std::string(expected));
        }
    }

    // Returns the first match. States() builds its list in the same order, so the index fits both
    // the authored and the resolved states.
    std::size_t StateIndex(const std::string& field, const std::string& name) const {
        for (std::size_t i = 0; i < _controller.states.size(); ++i) {
            if (_controller.states[i].name == name) {
                return i;
            }
        }
        Fail(field, "no state named '" + name + "'");
    }

    // A parameter that has the name but the wrong kind gets its own message, apart from a missing
    // one. Stopping at the first match is enough because the constructor runs Parameters() first,
    // which rejects repeated names.
    std::size_t ParameterIndex(const std::string& field, const std::string& name,
                               AnimationParameterKind kind) const {
        const char* kindName = ParameterKindName(kind);
        for (std::size_t i = 0; i < _controller.parameters.size(); ++i) {
            const AnimationParameter& parameter = _controller.parameters[i];
            if (parameter.name != name) {
                continue;
            }
            if (parameter.kind != kind) {
                Fail(field, "parameter '" + name + "' is not a " + kindName + " parameter");
            }
            return i;
        }
        Fail(field, "no " + std::string(kindName) + " parameter named '" + name + "'");
    }

    std::vector<ResolvedParameter> Parameters() const {
        std::vector<ResolvedParameter> resolved;
        for (std::size_t i = 0; i < _controller.parameters.size(); ++i) {
            const AnimationParameter& parameter = _controller.parameters[i];
            const std::string field = "parameters[" + std::to_string(i) + "]";
            if (parameter.name.empty()) {
                Fail(field + ".name", "is empty; expected a parameter name");
            }
            // Checked for boolean parameters too, although their defaultFloat is not used
            // afterwards.
            RequireFinite(field + ".defaultFloat", parameter.defaultFloat, "a finite default");
            const int id = AnimationParameterId(parameter.name);
            // Compares ids, not names, because the graph is searched by id. Equal names give equal
            // ids, so this catches plain duplicates as well as two different names that share an
            // id; either would leave the later parameter out of reach.
            for (std::size_t j = 0; j < resolved.size(); ++j) {
                if (resolved[j].id == id) {
                    Fail(field + ".name", "'" + parameter.name +
                                              "' has the same id as parameters[" +
                                              std::to_string(j) + "] ('" + resolved[j].name +
                                              "'); expected unique names");
                }
            }
            const bool isFloat = parameter.kind == AnimationParameterKind::Float;
            // Both kinds are stored as one float, so an animator can keep its values in a single
            // array: a boolean default of true becomes 1 and false becomes 0.
            resolved.push_back(
                {id, parameter.name, parameter.kind,
                 isFloat ? parameter.defaultFloat : (parameter.defaultBool ? 1.0f : 0.0f)});
        }
        return resolved;
    }

    std::vector<ResolvedState> States() const {
        if (_controller.states.empty()) {
            Fail("states", "is empty; expected at least one state");
        }
        std::vector<ResolvedState> states;
        for (std::size_t i = 0; i < _controller.states.size(); ++i) {
            const AnimationState& state = _controller.states[i];
            const std::string field = "states[" + std::to_string(i) + "]";
            if (state.name.empty()) {
                Fail(field + ".name", "is empty; expected a state name");
            }
            // StateIndex finds the first state of that name, so a different index means an earlier
            // state already has it. With Idle, Walk, Idle the check at index 2 gets 0 and fails.
            if (StateIndex(field + ".name", state.name) != i) {
                Fail(field + ".name", "'" + state.name + "' is used twice; expected unique names");
            }
            // The negated comparison also rejects NaN, which compares false with everything, and
            // isfinite rejects infinity. The length must not be 0 because the animator divides the
            // state time by it.
            if (!(state.clipLength > 0.0f) || !std::isfinite(state.clipLength)) {
                Fail(field + ".clipLength",
                     "is " + std::to_string(state.clipLength) + "; expected a length > 0 seconds");
            }
            // Unlike the length, a speed of 0 is accepted: it holds the state's time and root
            // motion still.
            if (!(state.speed >= 0.0f) || !std::isfinite(state.speed)) {
                Fail(field + ".speed",
                     "is " + std::to_string(state.speed) + "; expected a multiplier >= 0");
            }
            for (std::size_t b = 0; b < state.behaviours.size(); ++b) {
                // Rejecting null here lets the animator call behaviours without testing each one.
                if (!state.behaviours[b]) {
                    Fail(field + ".behaviours[" + std::to_string(b) + "]",
                         "is empty; expected a behaviour");
                }
            }
            // The two empty optionals are filled by ResolveRootMotion just below, the empty
            // transition list by the constructor once all states exist.
            ResolvedState resolved{state.name,
                                   state.clipLength,
                                   state.looping,
                                   state.speed,
                                   {},
                                   state.rootMotion.forwardSpeed,
                                   {},
                                   state.rootMotion.turnSpeed,
                                   state.behaviours,
                                   {}};
            ResolveRootMotion(field + ".rootMotion", state.rootMotion, resolved);
            states.push_back(std::move(resolved));
        }
        return states;
    }

    void ResolveRootMotion(const std::string& field, const RootMotion& motion,
                           ResolvedState& resolved) const {
        RequireFinite(field + ".forwardSpeed", motion.forwardSpeed, "a speed in world units/s");
        RequireFinite(field + ".turnSpeed", motion.turnSpeed, "a turn rate in degrees/s");
        // Without a parameter name the index stays empty and the animator applies no forward
        // motion, whatever forwardSpeed says. The turn below works the same way.
        if (!motion.forwardParameter.empty()) {
            resolved.forwardParameter =
                ParameterIndex(field + ".forwardParameter", motion.forwardParameter,
                               AnimationParameterKind::Float);
        }
        if (!motion.turnParameter.empty()) {
            resolved.turnParameter = ParameterIndex(field + ".turnParameter", motion.turnParameter,
                                                    AnimationParameterKind::Float);
        }
    }

    ResolvedTransition Transition(std::size_t index) const {
        const AnimationTransition& transition = _controller.transitions[index];
        const std::string field = "transitions[" + std::to_string(index) + "]";
        ResolvedTransition resolved{
            StateIndex(field + ".to", transition.to), {}, transition.exitTime};
        // With no condition and no exit time nothing could hold the transition back, so it would
        // fire on the first update that looked at it.
        if (transition.conditions.empty() && !transition.exitTime) {
            Fail(field, "has neither conditions nor an exit time; expected at least one");
        }
        if (transition.exitTime) {
            const float exitTime = *transition.exitTime;
            if (!(exitTime >= 0.0f) || !std::isfinite(exitTime)) {
                Fail(field + ".exitTime",
                     "is " + std::to_string(exitTime) + "; expected a normalised time >= 0");
            }
            // Time in a non-looping state stops at the clip's end, which is normalised time 1, so
            // an exit time of 1.5 could not be reached. In a looping state time runs on, and 1.5
            // means halfway through the second pass. A transition from any state has no single
            // source to check against.
            if (!transition.from.empty() && exitTime > 1.0f &&
                !_controller.states[StateIndex(field + ".from", transition.from)].looping) {
                Fail(field + ".exitTime", "is " + std::to_string(exitTime) +
                                              " from the non-looping state '" + transition.from +
                                              "'; expected at most 1");
            }
        }
        for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
            const TransitionCondition& condition = transition.conditions[c];
            const std::string conditionField = field + ".conditions[" + std::to_string(c) + "]";
            // The mode decides which kind the parameter must have: IsTrue and IsFalse need a
            // boolean, the other modes a float.
            const bool onBool =
                condition.mode == ConditionMode::IsTrue || condition.mode == ConditionMode::IsFalse;
            RequireFinite(conditionField + ".threshold", condition.threshold, "a finite threshold");
            resolved.conditions.push_back(
                {ParameterIndex(
                     conditionField + ".parameter", condition.parameter,
                     onBool ? AnimationParameterKind::Bool : AnimationParameterKind::Float),
                 condition.mode, condition.threshold});
        }
        return resolved;
    }

    // Index 0 is a valid fallback only because States() has already refused an empty list.
    std::size_t DefaultState() const {
        return _controller.defaultState.empty()
                   ? 0
                   : StateIndex("defaultState", _controller.defaultState);
    }

  private:
    // Held by reference, so the resolver must not outlive the controller it was given.
    const AnimationController& _controller;
};

}  // namespace

std::shared_ptr<const AnimationGraph> AnimationGraph::Shared(
    const AnimationController& controller) {
    // The graphs in use, made on one thread as animators are. Expired entries go as they are met.
    static std::vector<std::weak_ptr<const AnimationGraph>> inUse;
    // Must run before the search, which uses the result of lock() without a null test.
    std::erase_if(inUse, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : inUse) {
        if (auto graph = entry.lock(); graph->_source == controller) {
            return graph;
        }
    }
    // If the constructor throws, the list is left as it was and a later call with the same
    // controller fails again.
    auto graph = std::make_shared<const AnimationGraph>(controller);
    inUse.push_back(graph);
    return graph;
}

AnimationGraph::AnimationGraph(const AnimationController& controller) : _source(controller) {
    const Resolver resolver(controller);
    controllerName = controller.name;
    parameters = resolver.Parameters();
    states = resolver.States();
    defaultState = resolver.DefaultState();
    // Going through the transitions in authored order keeps that order within each list, and the
    // animator takes the first one that holds.
    for (std::size_t i = 0; i < controller.transitions.size(); ++i) {
        const std::string& from = controller.transitions[i].from;
        ResolvedTransition transition = resolver.Transition(i);
        if (from.empty()) {
            anyState.push_back(std::move(transition));
        } else {
            const std::size_t source =
                resolver.StateIndex("transitions[" + std::to_string(i) + "].from", from);
            states[source].transitions.push_back(std::move(transition));
        }
    }
}

// The index also locates the value in an animator's own array, which is filled in the order of
// these parameters. Ids are unique here, so the first match is the only one.
std::optional<std::size_t> AnimationGraph::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace platform
