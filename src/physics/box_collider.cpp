/*
 * Turns a box's local size and the object's scale into a Bullet shape and a key for sharing it.
 * Both start from the same half extents, so equal keys mean equal boxes.
 */
#include "physics/box_collider.h"

#include <algorithm>
#include <string>

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

#include "core/game_object.h"

namespace platform {

void BoxCollider::SetSize(glm::vec3 size) {
    // Written as a negated test because comparisons with NaN are false, so NaN is refused too; the
    // old size then stays.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        throw EngineError("box collider size of '" + gameObject().Name() +
                          "' must be >= 0 on every axis, not (" + std::to_string(size.x) + ", " +
                          std::to_string(size.y) + ", " + std::to_string(size.z) + ")");
    }
    _size = size;
    ShapeChanged();
}

glm::vec3 BoxCollider::HalfExtents(glm::vec3 lossyScale) const {
    // The absolute value handles mirrored objects: an edge of 3 at scale -2 gives 3, not -3.
    return 0.5f * _size * glm::abs(lossyScale);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 lossyScale) const {
    const glm::vec3 half = HalfExtents(lossyScale);
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet rounds a box's edges by its margin: keep it within the thinnest half extent.
    box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
    return box;
}

std::optional<SharedShapeKey> BoxCollider::ShapeKey(glm::vec3 lossyScale) const {
    return SharedShapeKey::Of(SharedShapeKey::Kind::Box, HalfExtents(lossyScale));
}

}  // namespace platform
