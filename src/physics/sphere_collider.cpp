#include "physics/sphere_collider.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include <btBulletCollisionCommon.h>

#include "core/game_object.h"

namespace platform {

namespace {

// The centres of the spheres that do not sit on their object's origin. Colliders are used on one
// thread. Never freed, so that colliders that outlive the program's other statics can still let
// go.
std::unordered_map<const SphereCollider*, glm::vec3>& CentersApart() {
    static auto* centers = new std::unordered_map<const SphereCollider*, glm::vec3>();
    return *centers;
}

// Bit for bit the origin (a centre of -0 is kept, as it was given).
bool IsOrigin(glm::vec3 center) {
    return std::bit_cast<std::array<std::uint32_t, 3>>(center) == std::array<std::uint32_t, 3>{};
}

}  // namespace

SphereCollider::~SphereCollider() {
    CentersApart().erase(this);
}

glm::vec3 SphereCollider::Center() const {
    const auto& centers = CentersApart();
    const auto center = centers.find(this);
    return center == centers.end() ? glm::vec3(0.0f) : center->second;
}

void SphereCollider::SetCenter(glm::vec3 center) {
    if (IsOrigin(center)) {
        CentersApart().erase(this);
    } else {
        CentersApart().insert_or_assign(this, center);
    }
    ShapeChanged();
}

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
