// A sphere collider: a radius around a centre in the object's local coordinates.
#pragma once

#include "physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
  public:
    // ---- Shape ----
    // The world radius is this times the largest axis of the object's lossy scale.
    // [Units: local units] [Limit: >= 0]
    float Radius() const { return _radius; }
    // Throws EngineError for a negative or not-a-number radius.
    void SetRadius(float radius);
    // [Units: local units]
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) {
        _center = center;
        ShapeChanged();
    }

  private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 lossyScale) const override;
    std::optional<SharedShapeKey> ShapeKey(glm::vec3 lossyScale) const override;
    float WorldRadius(glm::vec3 lossyScale) const;
    glm::vec3 LocalCenter() const override { return _center; }

    float _radius = 0.5f;
    glm::vec3 _center{0.0f};
};

}  // namespace platform
