#include "fish/transform_velocity.h"

#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "core/engine_core.h"
#include "core/transform.h"

namespace {

// A direction in the horizontal plane, (x, z), as a diamond angle in [0, 4): the place where the
// ray crosses the diamond |x| + |z| = 1, counted from +x through +z, -x and -z. It grows with the
// angle, depends only on the direction and needs one division; (0, 0) gives 0.
float DiamondAngle(glm::vec2 d) {
    const float sum = std::abs(d.x) + std::abs(d.y);
    if (sum == 0.0f) {
        return 0.0f;
    }
    if (d.y >= 0.0f) {
        return d.x >= 0.0f ? d.y / sum : 1.0f - d.x / sum;
    }
    return d.x < 0.0f ? 2.0f - d.y / sum : 3.0f + d.x / sum;
}

// A direction of the diamond angle `angle` (not of unit length).
glm::vec2 FromDiamondAngle(float angle) {
    if (angle < 1.0f) {
        return {1.0f - angle, angle};
    }
    if (angle < 2.0f) {
        return {1.0f - angle, 2.0f - angle};
    }
    if (angle < 3.0f) {
        return {angle - 3.0f, 2.0f - angle};
    }
    return {angle - 3.0f, angle - 4.0f};
}

// The turn from direction `from` to `to` (x, z) about the vertical axis, the short way round, in
// [-180, 180]: the change of the Euler y, which grows from +z towards +x. [Units: degrees]
float TurnBetween(glm::vec2 from, glm::vec2 to) {
    const float cross = to.x * from.y - to.y * from.x;
    const float dot = to.x * from.x + to.y * from.y;
    return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

void TransformVelocity::OnCreate() {
    MarkUpdatesReadTransform();
}

void TransformVelocity::OnUpdate() {
    const float deltaTime = engineCore().Clock().DeltaTime();
    const platform::Transform& placement = transform();
    const glm::vec3 position = placement.Position();
    const glm::vec3 forward3 = placement.Forward();
    const glm::vec2 forward(forward3.x, forward3.z);
    const float direction = DiamondAngle(forward);
    // False while nothing is recorded: NaN equals nothing.
    const bool sameDirection = direction == _previousDirection;
    if (sameDirection && position == _previousPosition) {
        // Neither moved nor turned since the last update: standing still, with nothing to sample
        // until the object moves again.
        if (deltaTime > 0.0f) {
            _velocity = glm::vec3(0.0f);
            _angularVelocityY = 0.0f;
            SleepUntilMoved();
        }
        return;
    }
    // A frame of no game time (the clock paused) has no rate to measure: the last values stay,
    // and this frame's placement is only recorded.
    if (deltaTime > 0.0f && !std::isnan(_previousDirection)) {
        _velocity = (position - _previousPosition) / deltaTime;
        _angularVelocityY =
            sameDirection ? 0.0f
                          : TurnBetween(FromDiamondAngle(_previousDirection), forward) / deltaTime;
    }
    _previousPosition = position;
    _previousDirection = direction;
}
