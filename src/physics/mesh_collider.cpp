/*
 * Turns a mesh into a Bullet triangle shape that keeps its own arrays. MakeShape gets the mesh
 * from SharedMesh, checks its index list, copies the indices and the scaled vertices, and moves
 * both into an OwnedTriangleMesh. Because of the copy, later edits to the mesh reach the shape
 * only when it is rebuilt, which SetSharedMesh asks for through ShapeChanged. A mesh that fails a
 * check is logged and yields no shape.
 */
#include "physics/mesh_collider.h"

#include <string>

#include <btBulletCollisionCommon.h>

#include "core/engine_core.h"

namespace platform {

namespace {

// Vertex and index arrays, and Bullet's view of them.
struct TriangleArrays {
    TriangleArrays(std::vector<btScalar> vertexCoordinates, std::vector<int> triangleIndices)
        : vertices(std::move(vertexCoordinates)),
          indices(std::move(triangleIndices)),
          view(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
               static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(btScalar)) {}

    std::vector<btScalar> vertices;  // x, y, z of each vertex
    std::vector<int> indices;        // three per triangle
    // Holds raw pointers into the two vectors, so it is declared after them, and they must not be
    // resized while the shape lives.
    btTriangleIndexVertexArray view;
};

// A static triangle-mesh shape that owns its arrays (built before the tree that reads them).
class OwnedTriangleMesh final : private TriangleArrays, public btBvhTriangleMeshShape {
  public:
    OwnedTriangleMesh(std::vector<btScalar> vertices, std::vector<int> indices)
        : TriangleArrays(std::move(vertices), std::move(indices)),
          btBvhTriangleMeshShape(&view, true) {}
};

}  // namespace

Asset<Mesh> MeshCollider::SharedMesh() const {
    if (_mesh) {
        return _mesh;
    }
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->mesh : nullptr;
}

void MeshCollider::SetSharedMesh(Asset<Mesh> mesh) {
    _mesh = std::move(mesh);
    // Marked even when the same mesh is set again, which is how edits made in place get picked up.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 lossyScale) const {
    const Asset<Mesh> mesh = SharedMesh();
    const auto refuse = [&](const std::string& problem) {
        engineCore().Errors().Log("mesh collider of '" + gameObject().Name() + "': " + problem +
                                  "; it collides with nothing");
        return nullptr;
    };
    if (!mesh) {
        return refuse("no mesh (set one, or give the object a MeshFilter with a mesh)");
    }
    const std::size_t vertexCount = mesh->vertices.size();
    // Indices are taken in threes: 6 make 2 triangles, while 0 or 7 are refused.
    if (mesh->indices.empty() || mesh->indices.size() % 3 != 0) {
        return refuse("the mesh has " + std::to_string(mesh->indices.size()) +
                      " triangle indices, expected a positive multiple of 3");
    }
    std::vector<int> indices;
    indices.reserve(mesh->indices.size());
    for (std::size_t i = 0; i < mesh->indices.size(); ++i) {
        const std::uint32_t index = mesh->indices[i];
        // Bullet reads vertices by index without a bounds check, so with 4 vertices index 4 is
        // refused here. A mesh without vertices fails at its first index.
        if (index >= vertexCount) {
            return refuse("triangle index " + std::to_string(i) + " is " + std::to_string(index) +
                          ", outside the mesh's " + std::to_string(vertexCount) + " vertices");
        }
        indices.push_back(static_cast<int>(index));
    }
    // The scale is built into the vertices: a mirrored (negative) axis needs no special case.
    std::vector<btScalar> vertices;
    vertices.reserve(vertexCount * 3);
    for (const glm::vec3& vertex : mesh->vertices) {
        // With scale (-2, 1, 1) the vertex (1, 2, 3) becomes (-2, 2, 3).
        const glm::vec3 scaled = vertex * lossyScale;
        vertices.insert(vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    return std::make_unique<OwnedTriangleMesh>(std::move(vertices), std::move(indices));
}

}  // namespace platform
