/*
 * Stores a body's kinematic and enabled state, then calls the physics world's UpdateMotion, so
 * that the call finds the new values in place.
 */
#include "physics/rigidbody.h"

#include "core/engine_core.h"
#include "physics/physics_world.h"

namespace platform {

void Rigidbody::SetIsKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    if (isKinematic) {
        _velocity = glm::vec3(0.0f);
    }
    // While disabled, only the fields change; OnEnable makes the call later.
    if (_enabledHook) {
        engineCore().Service<PhysicsWorld>().UpdateMotion(*this);
    }
}

void Rigidbody::OnEnable() {
    _enabledHook = true;
    engineCore().Service<PhysicsWorld>().UpdateMotion(*this);
}

void Rigidbody::OnDisable() {
    _enabledHook = false;
    engineCore().Service<PhysicsWorld>().UpdateMotion(*this);
}

}  // namespace platform
