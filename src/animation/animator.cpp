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

}  // namespace

Animator::~Animator() {
    ReportedIds().erase(this);
}

// ---- Controller ----

const Asset<AnimationController>& Animator::Controller() const {
    static const Asset<AnimationController> none;
    return _binding ? _binding->controller : none;
}

void Animator::SetController(Asset<AnimationController> controller) {
    if (controller) {
        std::shared_ptr<const AnimationGraph> graph = AnimationGraph::Shared(*controller);
        _binding.Set(Binding{std::move(controller), std::move(graph), &engineCore().Clock()});
    } else {
        _binding.Reset();
    }
    _state = 0;
    _stateTime = 0.0;
    _enterPending = static_cast<bool>(_binding);
    ReportedIds().erase(this);
    _controllerReplaced = true;
    _values.reset();
    if (_binding) {
        const std::vector<ResolvedParameter>& parameters = Graph().parameters;
        if (!parameters.empty()) {
            _values = std::make_unique<float[]>(parameters.size());
            std::transform(
                parameters.begin(), parameters.end(), _values.get(),
                [](const ResolvedParameter& parameter) { return parameter.defaultValue; });
        }
        _state = static_cast<std::uint32_t>(Graph().defaultState);
    }
}

// ---- Parameters ----

std::optional<std::size_t> Animator::FindParameter(int id, AnimationParameterKind kind,
                                                   std::string_view name) const {
    const std::optional<std::size_t> index = _binding ? Graph().FindParameter(id) : std::nullopt;
    if (index && Graph().parameters[*index].kind == kind) {
        return index;
    }
    if (ReportedIds()[this].insert(id).second) {
        const std::string where = "animator on '" + gameObject().Name() + "': ";
        if (!_binding) {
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
    return index ? _values[*index] : 0.0f;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (const auto index = FindParameter(id, AnimationParameterKind::Float, name)) {
        _values[*index] = value;
    }
}

bool Animator::GetBool(int id, std::string_view name) const {
    const auto index = FindParameter(id, AnimationParameterKind::Bool, name);
    return index && _values[*index] != 0.0f;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    if (const auto index = FindParameter(id, AnimationParameterKind::Bool, name)) {
        _values[*index] = value ? 1.0f : 0.0f;
    }
}

// ---- Playback ----

void Animator::SetSpeed(float speed) {
    _speed = speed > 0.0f ? speed : 0.0f;  // also takes NaN as 0
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    return _binding ? StateInfo(_state, NormalizedTime()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::StateInfo(std::size_t state, float normalizedTime) const {
    const ResolvedState& resolved = Graph().states[state];
    return {resolved.name, normalizedTime, resolved.clipLength, resolved.looping};
}

float Animator::NormalizedTime() const {
    return static_cast<float>(_stateTime / Graph().states[_state].clipLength);
}

// ---- The frame ----

void Animator::OnUpdate() {
    if (!_binding) {
        return;
    }
    if (_enterPending) {
        _enterPending = false;
        if (ControllerReplacedBy([&] { NotifyBehaviours(_state, NormalizedTime(), true); })) {
            return;  // a behaviour gave another controller: it starts next update
        }
    }
    const ResolvedState& state = Graph().states[_state];
    const float scaledDelta = _binding->clock->DeltaTime() * _speed * state.speed;
    _stateTime += scaledDelta;
    if (!state.looping) {
        _stateTime = std::min(_stateTime, static_cast<double>(state.clipLength));
    }
    if (state.forwardParameter || state.turnParameter) {
        ApplyRootMotion(state, scaledDelta);
    }
    if (const ResolvedTransition* transition = FindTransition()) {
        Fire(transition->target);
    }
}

void Animator::ApplyRootMotion(const ResolvedState& state, float scaledDelta) {
    Transform& placement = transform();
    if (state.forwardParameter) {
        const float distance = _values[*state.forwardParameter] * state.forwardSpeed * scaledDelta;
        if (distance != 0.0f) {
            placement.SetPosition(placement.Position() + placement.Forward() * distance);
        }
    }
    if (state.turnParameter) {
        const float degrees = _values[*state.turnParameter] * state.turnSpeed * scaledDelta;
        if (degrees != 0.0f) {
            const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
            placement.SetRotation(turn * placement.Rotation());
        }
    }
}

const ResolvedTransition* Animator::FindTransition() const {
    for (const ResolvedTransition& transition : Graph().anyState) {
        if (transition.target != _state && Holds(transition)) {
            return &transition;
        }
    }
    for (const ResolvedTransition& transition : Graph().states[_state].transitions) {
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
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const ResolvedCondition& condition) {
                           const float value = _values[condition.parameter];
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
    const std::size_t previous = _state;
    const float previousTime = NormalizedTime();
    _state = static_cast<std::uint32_t>(target);
    _stateTime = 0.0;
    if (!ControllerReplacedBy([&] { NotifyBehaviours(previous, previousTime, false); })) {
        NotifyBehaviours(target, 0.0f, true);
    }
}

void Animator::NotifyBehaviours(std::size_t state, float normalizedTime, bool entering) {
    // The graph stays alive through the callbacks, which may replace the controller.
    const std::shared_ptr<const AnimationGraph> graph = _binding->graph;
    const AnimatorStateInfo info = StateInfo(state, normalizedTime);
    for (const auto& behaviour : graph->states[state].behaviours) {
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
