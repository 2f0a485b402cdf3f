#include "physics/rigidbody.h"

#include "engine/engine.h"
#include "physics/physics_world.h"

namespace platform {

void Rigidbody::SetIsKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    if (isKinematic) {
        _velocity = glm::vec3(0.0f);
    }
    if (_enabledHook) {
        engine().Physics().UpdateMotion(*this);
    }
}

void Rigidbody::OnEnable() {
    _enabledHook = true;
    engine().Physics().UpdateMotion(*this);
}

void Rigidbody::OnDisable() {
    _enabledHook = false;
    engine().Physics().UpdateMotion(*this);
}

}  // namespace platform
