// A sphere collider: a radius around a centre in the object's local coordinates. Most spheres sit
// on their object's origin: a centre elsewhere is kept apart from the collider.
#pragma once

#include "physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
  public:
    ~SphereCollider() override;

    // ---- Shape ----
    // The world radius is this times the largest axis of the object's lossy scale.
    // [Units: local units] [Limit: >= 0]
    float Radius() const { return _radius; }
    // Throws EngineError for a negative or not-a-number radius.
    void SetRadius(float radius);
    // [Units: local units]
    glm::vec3 Center() const;
    void SetCenter(glm::vec3 center);

  private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 lossyScale) const override;
    std::optional<SharedShapeKey> ShapeKey(glm::vec3 lossyScale) const override;
    float WorldRadius(glm::vec3 lossyScale) const;
    glm::vec3 LocalCenter() const override { return Center(); }

    float _radius = 0.5f;
};

}  // namespace platform
