#include "fish/transform_velocity.h"

#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "core/engine_core.h"
#include "core/transform.h"

namespace {

// The turn from one heading to another the short way round, in [-180, 180]. [Units: degrees]
float ShortestTurn(float fromDegrees, float toDegrees) {
    float turn = toDegrees - fromDegrees;
    if (turn > 180.0f) {
        turn -= 360.0f;
    }
    if (turn < -180.0f) {
        turn += 360.0f;
    }
    return turn;
}

// The heading of a forward direction given by its x and z, in [0, 360): the Euler y of the
// engine's z-x-y convention, which is the angle of the forward vector about the vertical axis
// (whatever the pitch, as both come from the same matrix column). One atan2 instead of the full
// Euler decomposition. [Units: degrees]
float Heading(glm::vec2 forward) {
    return platform::WrapDegrees(glm::degrees(std::atan2(forward.x, forward.y)));
}

}  // namespace

void TransformVelocity::OnCreate() {
    MarkUpdatesReadTransform();
}

void TransformVelocity::OnUpdate() {
    const float deltaTime = engineCore().Clock().DeltaTime();
    const platform::Transform& placement = transform();
    const glm::vec3 position = placement.Position();
    const glm::vec3 forward = placement.Forward();
    const float heading = Heading(glm::vec2(forward.x, forward.z));
    // False while nothing is recorded: NaN equals nothing.
    if (heading == _previousHeading && position == _previousPosition) {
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
    if (deltaTime > 0.0f && !std::isnan(_previousHeading)) {
        _velocity = (position - _previousPosition) / deltaTime;
        _angularVelocityY = ShortestTurn(_previousHeading, heading) / deltaTime;
    }
    _previousPosition = position;
    _previousHeading = heading;
}
