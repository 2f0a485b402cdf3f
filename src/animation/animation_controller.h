// An authored animation controller: float and boolean parameters, states (clip length, looping,
// speed, root motion), transitions between states on parameter conditions, and behaviours told
// when a state is entered or left. Plain data built by content code or tests, shared through
// Asset<AnimationController> and played by Animator (animator.h). Rules at the end of the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator;

// ---- Parameters ----

enum class AnimationParameterKind { Float, Bool };

// "float" or "boolean", for messages.
constexpr const char* ParameterKindName(AnimationParameterKind kind) {
    return kind == AnimationParameterKind::Float ? "float" : "boolean";
}

struct AnimationParameter {
    std::string name;  // [Limit: not empty, unique in the controller]
    AnimationParameterKind kind = AnimationParameterKind::Float;
    float defaultFloat = 0.0f;  // starting value of a float parameter [Limit: finite]
    bool defaultBool = false;   // starting value of a boolean parameter

    static AnimationParameter Float(std::string name, float defaultValue = 0.0f);
    static AnimationParameter Bool(std::string name, bool defaultValue = false);

    friend bool operator==(const AnimationParameter&, const AnimationParameter&) = default;
};

// The id of a parameter name (32-bit FNV-1a of its bytes). Compute it once and pass it to the
// animator's id overloads instead of the name.
constexpr int AnimationParameterId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

// ---- States ----

// Motion of the object while a state plays, each part scaled by a float parameter, by the state's
// speed and by the animator's playback speed. An empty parameter name leaves that part out.
struct RootMotion {
    std::string forwardParameter;
    // Speed along the object's forward axis per unit of forwardParameter; a negative parameter
    // walks backwards. [Units: world units/s; Limit: finite]
    float forwardSpeed = 0.0f;
    std::string turnParameter;
    // Turn about the world's vertical axis per unit of turnParameter; positive turns from +z
    // towards +x (clockwise seen from above). [Units: degrees/s; Limit: finite]
    float turnSpeed = 0.0f;

    friend bool operator==(const RootMotion&, const RootMotion&) = default;
};

// What a state is doing, as animators and behaviours see it.
struct AnimatorStateInfo {
    std::string name;
    // Time in the state over the clip length: looping clips go past 1 (whole part = loops done,
    // fraction = place in the clip); other clips stop at 1 and hold their last frame.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // clip length [Units: seconds]
    bool looping = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// A callback object attached to states. One behaviour object serves every animator playing the
// controller, so it keeps no per-character data; it reaches the character through `animator`.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    // Called when a transition (or the animator's start) enters the state.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // Called when a transition leaves the state.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

struct AnimationState {
    std::string name;         // [Limit: not empty, unique in the controller]
    float clipLength = 1.0f;  // [Units: seconds; Limit: > 0]
    bool looping = true;
    float speed = 1.0f;  // playback multiplier of this state [Limit: finite, >= 0]
    RootMotion rootMotion;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;  // called in this order

    friend bool operator==(const AnimationState&, const AnimationState&) = default;
};

// ---- Transitions ----

enum class ConditionMode {
    IsTrue,   // boolean parameter is true
    IsFalse,  // boolean parameter is false
    Greater,  // float parameter > threshold
    Less,     // float parameter < threshold
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;  // for Greater and Less [Limit: finite]

    static TransitionCondition IsTrue(std::string parameter);
    static TransitionCondition IsFalse(std::string parameter);
    static TransitionCondition Greater(std::string parameter, float threshold);
    static TransitionCondition Less(std::string parameter, float threshold);

    friend bool operator==(const TransitionCondition&, const TransitionCondition&) = default;
};

// An instant change of state: it fires when every condition holds and, with an exit time, once the
// current state's normalised time has reached it. Transitions have no blend duration.
struct AnimationTransition {
    std::string from;  // state name; empty: from any state
    std::string to;    // state name
    std::vector<TransitionCondition> conditions;
    // [Units: normalised time of the state left; Limit: >= 0; <= 1 from a non-looping state]
    std::optional<float> exitTime;

    friend bool operator==(const AnimationTransition&, const AnimationTransition&) = default;
};

// ---- The controller ----

struct AnimationController {
    std::string name;  // named in messages
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationState> states;  // [Limit: at least one]
    std::string defaultState;            // the state an animator starts in; empty: the first
    std::vector<AnimationTransition> transitions;

    friend bool operator==(const AnimationController&, const AnimationController&) = default;
};

}  // namespace platform

// Rules of play (Animator::OnUpdate, once per frame while the animator is active and enabled):
// 1. On the first update after a controller is set, the default state is entered (its
//    behaviours' OnStateEnter run).
// 2. The state's time advances by the frame's game time x playback speed x state speed.
// 3. Root motion of the current state moves and turns the object over the same scaled time.
// 4. Transitions are checked: any-state transitions first, then those of the current state, each
//    group in authored order; the first that holds fires, so at most one transition per frame. An
//    any-state transition never fires into the state already playing. Firing enters the target
//    state at time 0; the old state's OnStateExit run, then the new state's OnStateEnter.
// Disabling the animator, destroying it or replacing its controller leaves the state without
// exit callbacks.
