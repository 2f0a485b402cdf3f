#include "physics/collider.h"

#include <bit>

#include "core/engine_core.h"
#include "physics/physics_world.h"

namespace platform {

SharedShapeKey SharedShapeKey::Of(Kind kind, glm::vec3 size) {
    return {kind,
            {std::bit_cast<std::uint32_t>(size.x), std::bit_cast<std::uint32_t>(size.y),
             std::bit_cast<std::uint32_t>(size.z)}};
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (triggerSetting == isTrigger) {
        return;
    }
    triggerSetting = isTrigger;
    if (inWorld) {
        // Triggers and solids live apart: move over, ending the contacts of the old kind.
        PhysicsWorld& world = engineCore().Service<PhysicsWorld>();
        world.Remove(*this, true);
        world.Add(*this);
    }
}

void Collider::OnEnable() {
    engineCore().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    // Still enabled here means the object was deactivated or is being destroyed.
    engineCore().Service<PhysicsWorld>().Remove(*this, !Enabled());
}

void Collider::ShapeChanged() {
    if (inWorld) {
        engineCore().Service<PhysicsWorld>().ShapeChanged(*this);
    }
}

}  // namespace platform
