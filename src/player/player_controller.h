// Walks the character under the joystick: every frame the stick becomes the animation
// parameters "Forward" and "Turn" and, in the default camera mode, the character's heading.
// The walking animation moves the character; this component never sets its position.
#pragma once

#include <glm/vec2.hpp>

#include "animation/animator.h"
#include "core/object.h"
#include "core/routine.h"
#include "game_manager/singleton.h"
#include "player/character_animation.h"

class PlayerController : public Singleton<PlayerController> {
  public:
    // ---- Steering tunables ----
    // A forward stick above this is boosted. [Units: stick axis]
    static constexpr float kBoostThreshold = 0.001f;
    // Added to a boosted forward stick, which is then capped at kForwardCap. [Units: stick axis]
    static constexpr float kForwardBoost = 0.35f;
    static constexpr float kForwardCap = 1.0f;
    // Third person: a sideways stick below this in size does not turn. [Units: stick axis]
    static constexpr float kTurnDeadZone = 0.2f;
    // The slow-down ends once "Forward" is below this; it falls at 1 per second of game time.
    static constexpr float kStoppedForward = 0.01f;

    // ---- Found when created ----
    // The character's animation controller, on the same object.
    platform::Ref<platform::Animator> animator;

    // ---- Parameter ids, computed at construction ----
    const int forwardAnimId = platform::Animator::ParameterId(character_animation::kForward);
    const int turnAnimId = platform::Animator::ParameterId(character_animation::kTurn);

    // True while SlowDownSlowly runs.
    bool isSlowingDown = false;

    // ---- Steering ----
    // World heading in degrees, [0, 360), of a stick (x, y): 0 straight up, clockwise positive.
    static float GetJoystickAngle(glm::vec2 joystickValues);
    // Default camera mode: "Forward" follows the stick's length, or runs down once it rests.
    void UpdateForwardAnimation(glm::vec2 joystickValues);
    // Default camera mode: the heading turns at once to the stick's angle; at rest it stays.
    void UpdateRotation(glm::vec2 joystickValues);
    // Lowers "Forward" by each frame's duration, from the frame it starts, until it is stopped.
    platform::Routine SlowDownSlowly();

    // Looks up `animator`.
    void InitializeComponents();

  protected:
    void OnCreate() override { InitializeComponents(); }
    // Stick to animation (and heading), in every game phase.
    void OnUpdate() override;
};
