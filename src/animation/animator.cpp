/*
 * Plays a resolved graph on one object, one step per update: a pending enter callback runs first,
 * then state time advances, root motion moves the object, and at most one transition fires. What
 * the animator plays by sits in a shared binding that is replaced rather than edited, while the
 * time in the state is kept apart. Behaviour callbacks may call back into the animator and even
 * replace its controller. A stack of running callbacks records that, so the code that started them
 * can stop before it uses indices of the old graph.
 */
#include "animation/animator.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/quaternion.hpp>

#include "animation/animation_graph.h"
#include "core/engine_core.h"

namespace platform {
namespace {

// The parameter as a message names it: by name when the caller gave one, else by id.
std::string Describe(int id, std::string_view name) {
    if (name.empty()) {
        return "with id " + std::to_string(id);
    }
    std::string quoted = "'";
    quoted.append(name).append("'");
    return quoted;
}

// The unknown parameters already logged, by animator: only animators given bad ids have an entry.
// Animators are used on one thread. Never freed, so that animators that outlive the program's
// other statics can still take their entries out.
std::unordered_map<const Animator*, std::unordered_set<int>>& ReportedIds() {
    static auto* reported = new std::unordered_map<const Animator*, std::unordered_set<int>>();
    return *reported;
}

// The animators whose behaviour callbacks are running, innermost last, each with whether it was
// given a controller since they began. Only animators inside callbacks have an entry.
struct CallbackRun {
    const Animator* animator;
    bool controllerReplaced;
};
std::vector<CallbackRun>& CallbackRuns() {
    static auto* runs = new std::vector<CallbackRun>();
    return *runs;
}

}  // namespace

// Callbacks can nest, through this animator or others, so each run gets its own entry and reads
// only that one afterwards.
template <class Callbacks>
bool Animator::ControllerReplacedBy(Callbacks callbacks) {
    std::vector<CallbackRun>& runs = CallbackRuns();
    // Kept as an index because nested runs push onto the same vector, which may move its elements
    // and leave a reference dangling.
    const std::size_t run = runs.size();
    runs.push_back({this, false});
    // Removes the entry on leaving the scope, also when a callback throws. The return value below
    // is read before this destructor runs.
    struct Pop {
        std::vector<CallbackRun>& runs;
        ~Pop() { runs.pop_back(); }
    } pop{runs};
    callbacks();
    return runs[run].controllerReplaced;
}

Animator::~Animator() {
    // Entries are keyed by address, so a later animator at the same address would otherwise
    // inherit this one's ids and stay silent about them.
    ReportedIds().erase(this);
}

// ---- Controller ----

const Asset<AnimationController>& Animator::Controller() const {
    return _binding->controller;
}

void Animator::SetController(Asset<AnimationController> controller) {
    // The new binding is built aside and installed only when complete. If resolving the graph
    // throws, the animator still has its old controller, state and values. The speed is the one
    // setting carried over.
    Binding binding;
    binding.speed = _binding->speed;
    if (controller) {
        binding.graph = AnimationGraph::Shared(*controller);
        binding.controller = std::move(controller);
        binding.clock = &engineCore().Clock();
        binding.state = static_cast<std::uint32_t>(binding.graph->defaultState);
        binding.enterPending = true;
        for (const ResolvedParameter& parameter : binding.graph->parameters) {
            binding.values.push_back(parameter.defaultValue);
        }
    }
    // With an empty asset this installs a binding without graph or clock, which is what
    // HasController() tests for.
    _binding.Set(binding);
    _stateTime = 0.0;
    // Ids that were unknown to the old controller may exist in the new one, so reporting starts
    // afresh.
    ReportedIds().erase(this);
    // Marks all runs of this animator, outer ones included, so that each level of nested callbacks
    // stops. Passing the same controller again counts as a replacement too, since playback starts
    // over.
    for (CallbackRun& run : CallbackRuns()) {
        run.controllerReplaced = run.controllerReplaced || run.animator == this;
    }
}

// ---- Parameters ----

std::optional<std::size_t> Animator::FindParameter(int id, AnimationParameterKind kind,
                                                   std::string_view name) const {
    // Graph() dereferences the graph pointer, so it may be called only once a controller is known
    // to be there.
    const std::optional<std::size_t> index =
        HasController() ? Graph().FindParameter(id) : std::nullopt;
    if (index && Graph().parameters[*index].kind == kind) {
        return index;
    }
    // insert reports true only the first time, so a part that uses a bad id each frame logs one
    // message. The id alone is the key: a wrong-kind read and a later wrong-kind write of the same
    // id share it.
    if (ReportedIds()[this].insert(id).second) {
        const std::string where = "animator on '" + gameObject().Name() + "': ";
        if (!HasController()) {
            engineCore().Errors().Log(where + "no controller; parameter " + Describe(id, name) +
                                      " ignored");
        } else if (!index) {
            engineCore().Errors().Log(where + "controller '" + Graph().controllerName +
                                      "' has no parameter " + Describe(id, name) + "; ignored");
        } else {
            const ResolvedParameter& parameter = Graph().parameters[*index];
            engineCore().Errors().Log(where + "parameter '" + parameter.name + "' is a " +
                                      ParameterKindName(parameter.kind) + " parameter, used as a " +
                                      ParameterKindName(kind) + " one; ignored");
        }
    }
    return std::nullopt;
}

float Animator::GetFloat(int id, std::string_view name) const {
    const auto index = FindParameter(id, AnimationParameterKind::Float, name);
    return index ? _binding->values[*index] : 0.0f;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (const auto index = FindParameter(id, AnimationParameterKind::Float, name)) {
        SetParameterValue(*index, value);
    }
}

bool Animator::GetBool(int id, std::string_view name) const {
    const auto index = FindParameter(id, AnimationParameterKind::Bool, name);
    return index && _binding->values[*index] != 0.0f;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    if (const auto index = FindParameter(id, AnimationParameterKind::Bool, name)) {
        SetParameterValue(*index, value ? 1.0f : 0.0f);
    }
}

void Animator::SetParameterValue(std::size_t index, float value) {
    // Parts set their parameters every frame, mostly to what they hold already.
    if (_binding->values[index] != value) {
        ChangeBinding([&](Binding& binding) { binding.values[index] = value; });
    }
}

// ---- Playback ----

void Animator::SetSpeed(float speed) {
    // Also takes NaN as 0.
    const float kept = speed > 0.0f ? speed : 0.0f;
    if (_binding->speed != kept) {
        ChangeBinding([&](Binding& binding) { binding.speed = kept; });
    }
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    return HasController() ? StateInfo(_binding->state, NormalizedTime()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::StateInfo(std::size_t state, float normalizedTime) const {
    const ResolvedState& resolved = Graph().states[state];
    return {resolved.name, normalizedTime, resolved.clipLength, resolved.looping};
}

float Animator::NormalizedTime() const {
    // Not wrapped for looping states: 5 seconds into a 2 second clip gives 2.5, so an exit time
    // can count whole passes.
    return static_cast<float>(_stateTime / Graph().states[_binding->state].clipLength);
}

// ---- The frame ----

void Animator::OnUpdate() {
    if (!HasController()) {
        return;
    }
    if (_binding->enterPending) {
        // Cleared before the callbacks run. If one of them sets a controller, that call raises the
        // flag again for the new default state, and clearing it afterwards would lose that enter.
        ChangeBinding([](Binding& binding) { binding.enterPending = false; });
        if (ControllerReplacedBy(
                [&] { NotifyBehaviours(_binding->state, NormalizedTime(), true); })) {
            return;  // a behaviour gave another controller: it starts next update
        }
    }
    // Read only after the enter callbacks, because one that changes the speed or a parameter gives
    // the animator a different binding.
    const Binding& binding = *_binding;
    const ResolvedState& state = Graph().states[binding.state];
    // For example, a frame of 0.02 s at animator speed 2 and state speed 0.5 advances the state by
    // 0.02 s.
    const float scaledDelta = binding.clock->DeltaTime() * binding.speed * state.speed;
    _stateTime += scaledDelta;
    if (!state.looping) {
        // Holds the time at exactly the clip length, so normalised time reaches 1 and an exit time
        // of 1 can be met.
        _stateTime = std::min(_stateTime, static_cast<double>(state.clipLength));
    }
    if (state.forwardParameter || state.turnParameter) {
        ApplyRootMotion(state, scaledDelta);
    }
    // Most graphs (a fish's) have no transitions at all: nothing to look for.
    if (state.transitions.empty() && Graph().anyState.empty()) {
        return;
    }
    if (const ResolvedTransition* transition = FindTransition()) {
        Fire(transition->target);
    }
}

void Animator::ApplyRootMotion(const ResolvedState& state, float scaledDelta) {
    Transform& placement = transform();
    // The parameter scales the state's speed: a value of 0.5 with forwardSpeed 4 over 0.02 s moves
    // the object 0.04 units. The move comes before the turn, so it follows the heading the object
    // had at the start of the step.
    if (state.forwardParameter) {
        const float distance =
            _binding->values[*state.forwardParameter] * state.forwardSpeed * scaledDelta;
        if (distance != 0.0f) {
            placement.SetPosition(placement.Position() + placement.Forward() * distance);
        }
    }
    if (state.turnParameter) {
        const float degrees =
            _binding->values[*state.turnParameter] * state.turnSpeed * scaledDelta;
        if (degrees != 0.0f) {
            const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
            // Multiplying from the left turns about the fixed Y axis and not the object's own, so
            // a tilted object keeps its tilt while it turns.
            placement.SetRotation(turn * placement.Rotation());
        }
    }
}

const ResolvedTransition* Animator::FindTransition() const {
    for (const ResolvedTransition& transition : Graph().anyState) {
        // Skips transitions into the current state. Without this, a condition that stays true
        // would restart the state on each update. The state's own transitions below have no such
        // test and may lead back to it.
        if (transition.target != _binding->state && Holds(transition)) {
            return &transition;
        }
    }
    for (const ResolvedTransition& transition : Graph().states[_binding->state].transitions) {
        if (Holds(transition)) {
            return &transition;
        }
    }
    return nullptr;
}

bool Animator::Holds(const ResolvedTransition& transition) const {
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) {
        return false;
    }
    const std::vector<float>& values = _binding->values;
    // With no conditions this is true, so a transition with only an exit time fires as soon as
    // that time is reached. Greater and Less are strict: a value equal to the threshold does not
    // hold.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const ResolvedCondition& condition) {
                           const float value = values[condition.parameter];
                           switch (condition.mode) {
                               case ConditionMode::IsTrue:
                                   return value != 0.0f;
                               case ConditionMode::IsFalse:
                                   return value == 0.0f;
                               case ConditionMode::Greater:
                                   return value > condition.threshold;
                               case ConditionMode::Less:
                                   return value < condition.threshold;
                           }
                           return false;
                       });
}

void Animator::Fire(std::size_t target) {
    // State and time are saved first because the exit callbacks report where the old state ended,
    // and both are overwritten next. During those callbacks CurrentStateInfo() already gives the
    // target at time 0.
    const std::size_t previous = _binding->state;
    const float previousTime = NormalizedTime();
    ChangeBinding([&](Binding& binding) { binding.state = static_cast<std::uint32_t>(target); });
    _stateTime = 0.0;
    // If an exit callback set a controller, the target index belongs to the old graph, so the
    // enter callbacks are skipped.
    if (!ControllerReplacedBy([&] { NotifyBehaviours(previous, previousTime, false); })) {
        NotifyBehaviours(target, 0.0f, true);
    }
}

void Animator::NotifyBehaviours(std::size_t state, float normalizedTime, bool entering) {
    // The graph stays alive through the callbacks, which may replace the controller.
    const std::shared_ptr<const AnimationGraph> graph = _binding->graph;
    const AnimatorStateInfo info = StateInfo(state, normalizedTime);
    for (const auto& behaviour : graph->states[state].behaviours) {
        // Each behaviour gets its own run, so the loop can stop right after the one that replaced
        // the controller. The caller's run is marked by the same SetController call.
        const bool replaced = ControllerReplacedBy([&] {
            engineCore().Guard(entering ? "animation state enter" : "animation state exit", [&] {
                if (entering) {
                    behaviour->OnStateEnter(*this, info);
                } else {
                    behaviour->OnStateExit(*this, info);
                }
            });
        });
        if (replaced) {
            return;
        }
    }
}

}  // namespace platform
