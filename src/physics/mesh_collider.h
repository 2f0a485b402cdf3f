// A static triangle-mesh collider: the triangles of a mesh in the object's local coordinates,
// scaled by the object's lossy scale (negative axes mirror it). Two mesh colliders never touch
// each other; a mesh trigger senses spheres and boxes.
#pragma once

#include "core/asset.h"
#include "geometry/mesh.h"
#include "physics/collider.h"

namespace platform {

class MeshCollider final : public Collider {
  public:
    // ---- Mesh ----
    // The mesh set here, or else the mesh of the object's MeshFilter (looked up when the shape is
    // built). Empty when there is neither.
    Asset<Mesh> SharedMesh() const;
    // Uses this mesh from the next sync on. Call it again after changing the mesh's vertices or
    // triangles in place: the collider keeps its own copy of them.
    void SetSharedMesh(Asset<Mesh> mesh);

  private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 lossyScale) const override;

    Asset<Mesh> _mesh;
};

}  // namespace platform
