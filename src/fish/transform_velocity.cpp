#include "fish/transform_velocity.h"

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

}  // namespace

void TransformVelocity::OnUpdate() {
    const float deltaTime = engine().Clock().DeltaTime();
    const glm::vec3 position = transform().Position();
    const glm::vec3 rotation = transform().EulerAngles();
    // A frame of no game time (the clock paused) has no rate to measure: the last values stay,
    // and this frame's placement is only recorded.
    if (deltaTime > 0.0f) {
        if (_previousPosition) {
            _velocity = (position - *_previousPosition) / deltaTime;
        }
        if (_previousRotation) {
            _angularVelocity.y = ShortestTurn(_previousRotation->y, rotation.y) / deltaTime;
        }
    }
    _previousPosition = position;
    _previousRotation = rotation;
}
