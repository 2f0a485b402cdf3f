// A box collider: a box of a given size around a centre, aligned with the object's local axes.
#pragma once

#include "physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
  public:
    // ---- Shape ----
    // Full edge lengths along the local axes; the world size is this times the lossy scale.
    // [Units: local units] [Limit: each >= 0]
    glm::vec3 Size() const { return _size; }
    // Throws EngineError for a negative or not-a-number edge.
    void SetSize(glm::vec3 size);
    // [Units: local units]
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) {
        _center = center;
        ShapeChanged();
    }

  private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 lossyScale) const override;
    std::optional<SharedShapeKey> ShapeKey(glm::vec3 lossyScale) const override;
    glm::vec3 HalfExtents(glm::vec3 lossyScale) const;
    glm::vec3 LocalCenter() const override { return _center; }

    glm::vec3 _size{1.0f};
    glm::vec3 _center{0.0f};
};

}  // namespace platform
