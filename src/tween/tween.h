// One tween: the handle game code keeps, the record the tween manager pools, and how a record
// reads its start value and drives its target's transform. The manager (tween_manager.h) owns
// the records and their timing.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/object.h"
#include "core/transform.h"

namespace platform {

// ---- Handle ----

// Names one tween in its manager: a pool slot and the generation of the tween that used it.
// A default handle names no tween; a handle stays safe to use after its tween has ended.
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a tween

    bool operator==(const TweenHandle&) const = default;
};

// ---- Record ----

// What a tween drives.
enum class TweenKind : std::uint8_t {
    Position,       // world position
    LocalPosition,  // local position
    Height,         // world y only
    Rotation,       // world rotation to Euler angles, each the shortest way
    LocalRotation,  // local rotation to Euler angles, each the shortest way
    Scale,          // local scale
    LookAt,         // world rotation to face a world point fixed at the start
    Sequence,       // no target: runs until its members have ended
};

// What every update reads of a running tween (64 bytes); a completion callback and a membership
// of a sequence, which few tweens have, are kept by the manager apart.
struct Tween {
    // Generations count modulo kGenerations; 0 never names a tween.
    static constexpr std::uint32_t kGenerations = 1u << 24;

    Ref<Transform> target;
    std::uint32_t generation : 24 = 0;
    TweenKind kind : 3 = TweenKind::Sequence;
    bool active : 1 = false;
    bool hasCompletion : 1 = false;  // the manager holds a completion callback for it
    bool inSequence : 1 = false;     // the manager holds the sequence it belongs to
    // Length of the tween. [Units: seconds] [Limit: <= 0 jumps to the end at the next update]
    float duration = 0.0f;
    float elapsed = 0.0f;  // [Units: seconds]
    // Start and end values: for Euler rotations, angles in degrees (turned each the shortest
    // way); for the height only y is used. A look-at keeps its start and end rotations (the end
    // worked out once, not at every step); a sequence, which has no target, counts its running
    // members, and a free record names the next free one, in their place.
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };
    struct Turn {
        glm::quat from;
        glm::quat to;
    };
    union {
        Line line{};
        Turn look;
        int runningMembers;
        std::uint32_t nextFree;
    };
};
static_assert(sizeof(Tween) <= 64, "a tween record stays within one cache line");

// ---- Evaluation ----

// The default easing of every tween, ease-out quadratic: t ↦ 1 − (1 − t)², for t in [0, 1].
inline float EaseOutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// Reads the start value from the target and fixes the end value; `end` is a position, a height
// (its y), Euler angles in degrees, a scale or, for LookAt, the world point to face.
void BeginTween(Tween& tween, const Transform& target, glm::vec3 end);
// Sets the target to the value at `progress` (0 start, 1 end: exactly the end value).
void ApplyTween(const Tween& tween, Transform& target, float progress);

}  // namespace platform
