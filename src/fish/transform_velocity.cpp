#include "fish/transform_velocity.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine.h"
#include "platform/transform.h"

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

// The world heading of `placement`, in [0, 360): the Euler y of the engine's z-x-y convention,
// which is the angle of the forward vector about the vertical axis (whatever the pitch, as both
// come from the same matrix column). One atan2 instead of the full Euler decomposition.
// [Units: degrees]
float Heading(const platform::Transform& placement) {
    const glm::vec3 forward = placement.Forward();
    return platform::WrapDegrees(glm::degrees(std::atan2(forward.x, forward.z)));
}

}  // namespace

void TransformVelocity::OnUpdate() {
    const float deltaTime = engine().Clock().DeltaTime();
    const glm::vec3 position = transform().Position();
    const float heading = Heading(transform());
    // A frame of no game time (the clock paused) has no rate to measure: the last values stay,
    // and this frame's placement is only recorded.
    if (deltaTime > 0.0f) {
        if (_previousPosition) {
            _velocity = (position - *_previousPosition) / deltaTime;
        }
        if (_previousHeading) {
            _angularVelocity.y = ShortestTurn(*_previousHeading, heading) / deltaTime;
        }
    }
    _previousPosition = position;
    _previousHeading = heading;
}
