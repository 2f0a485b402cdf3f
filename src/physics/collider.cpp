#include "physics/collider.h"

#include "engine/engine.h"
#include "physics/physics_world.h"

namespace platform {

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    if (_body != nullptr) {
        // Triggers and solids live apart: move over, ending the contacts of the old kind.
        PhysicsWorld& world = engine().Physics();
        world.Remove(*this, true);
        world.Add(*this);
    }
}

void Collider::OnEnable() {
    engine().Physics().Add(*this);
}

void Collider::OnDisable() {
    // Still enabled here means the object was deactivated or is being destroyed.
    engine().Physics().Remove(*this, !Enabled());
}

void Collider::ShapeChanged() {
    if (_body != nullptr) {
        engine().Physics().ShapeChanged(*this);
    }
}

}  // namespace platform
