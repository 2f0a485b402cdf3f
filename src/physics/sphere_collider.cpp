#include "physics/sphere_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "core/game_object.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
    if (!(radius >= 0.0f)) {
        throw EngineError("sphere collider radius of '" + gameObject().Name() +
                          "' must be >= 0, not " + std::to_string(radius));
    }
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace platform
