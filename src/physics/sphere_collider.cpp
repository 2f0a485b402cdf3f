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

float SphereCollider::WorldRadius(glm::vec3 lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    return _radius * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 lossyScale) const {
    return std::make_unique<btSphereShape>(WorldRadius(lossyScale));
}

std::optional<SharedShapeKey> SphereCollider::ShapeKey(glm::vec3 lossyScale) const {
    return SharedShapeKey::Of(SharedShapeKey::Kind::Sphere, glm::vec3(WorldRadius(lossyScale)));
}

}  // namespace platform
