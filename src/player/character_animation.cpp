/*
 * Builds the data behind a character's animation: a controller of parameters, states and
 * transitions, and a separate list that ties each state to clips of the model. Both are written
 * with the same name constants, which is how a transition finds its parameter and a state its
 * clips. The controller settles when states change and how fast the character moves, while the
 * clip list settles what is seen.
 */
#include "player/character_animation.h"

#include <memory>
#include <string>

#include "player/cheer_animation_behaviour.h"

namespace character_animation {

namespace {

// Lengths of the looping clips. [Units: seconds]
constexpr float kWalkClipLength = 1.0f;
constexpr float kFishingClipLength = 2.0f;
constexpr float kCatchingClipLength = 0.5f;

// Copies the name into a string of its own, so the state does not depend on the caller's text
// staying alive. States loop unless told otherwise; cheering passes false.
platform::AnimationState State(std::string_view name, float clipLength, bool looping = true) {
    platform::AnimationState state;
    state.name = std::string(name);
    state.clipLength = clipLength;
    state.looping = looping;
    return state;
}

platform::AnimationTransition Transition(std::string_view from, std::string_view to,
                                         platform::TransitionCondition condition) {
    return {std::string(from), std::string(to), {std::move(condition)}, std::nullopt};
}

}  // namespace

platform::Asset<platform::AnimationController> MakeCharacterAnimation() {
    using platform::AnimationParameter;
    using platform::TransitionCondition;

    auto controller = platform::Asset<platform::AnimationController>::Make();
    controller->name = "Character";
    controller->parameters = {
        AnimationParameter::Float(std::string(kForward)),
        AnimationParameter::Float(std::string(kTurn)),
        AnimationParameter::Bool(std::string(kIsFishing)),
        AnimationParameter::Bool(std::string(kCatchFish)),
        AnimationParameter::Bool(std::string(kCheer)),
    };

    platform::AnimationState walking = State(kWalking, kWalkClipLength);
    // Each parameter is paired with the speed it gives at 1: "Forward" at 0.5 walks at 0.5 × 3 =
    // 1.5 world units per second, and "Turn" at 0.5 turns at 90 degrees per second.
    walking.rootMotion = {std::string(kForward), kWalkSpeed, std::string(kTurn), kTurnSpeed};
    platform::AnimationState cheering = State(kCheering, kCheerClipLength, false);
    // Attached before the state list below is built, because that list takes a copy of `cheering`;
    // a behaviour added to the local afterwards would not reach the controller.
    cheering.behaviours.push_back(std::make_shared<CheerAnimationBehaviour>());
    controller->states = {walking, State(kFishing, kFishingClipLength),
                          State(kCatching, kCatchingClipLength), cheering};
    controller->defaultState = std::string(kWalking);

    const std::string_view anyState;
    // Catching is entered from Fishing alone, so "CatchFish" has no effect while walking. If it is
    // still true when Fishing begins, its condition already holds and the cast gives way to the
    // reel.
    controller->transitions = {
        Transition(anyState, kCheering, TransitionCondition::IsTrue(std::string(kCheer))),
        Transition(kWalking, kFishing, TransitionCondition::IsTrue(std::string(kIsFishing))),
        Transition(kFishing, kCatching, TransitionCondition::IsTrue(std::string(kCatchFish))),
        Transition(kFishing, kWalking, TransitionCondition::IsFalse(std::string(kIsFishing))),
        Transition(kCatching, kWalking, TransitionCondition::IsFalse(std::string(kIsFishing))),
        Transition(kCheering, kWalking, TransitionCondition::IsFalse(std::string(kCheer))),
    };
    return controller;
}

std::vector<platform::StateClips> CharacterClips() {
    using platform::ClipBlend;
    const std::vector<ClipBlend> walkingBlends{ClipBlend{"turn", std::string(kTurn)},
                                               ClipBlend{"walk", std::string(kForward)}};
    // The entries match the controller's four states by name, so a new state needs its own entry
    // here to be given a clip.
    return {
        {std::string(kWalking), "idle", true, walkingBlends},
        {std::string(kFishing), "cast", false, {}},
        {std::string(kCatching), "reel", true, {}},
        {std::string(kCheering), "cheer", true, {}},
    };
}

}  // namespace character_animation
