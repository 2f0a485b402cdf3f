// Meshes on the GPU: each engine mesh uploaded once (positions and normals interleaved, 32-bit
// indices) and dropped when the mesh is gone, plus the unit shapes the stand-in models are
// built from.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "geometry/mesh.h"

namespace window {

// One uploaded mesh: a vertex array with position (location 0) and normal (location 1), and a
// second one that also reads the instance attributes from the cache's instance buffer.
class GlMesh {
  public:
    GlMesh(const platform::Mesh& mesh, unsigned instanceBuffer);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // One copy, placed by the instance attributes' current values (SetSingleInstance).
    void Draw() const;
    // `count` copies, one per instance in the instance buffer.
    void DrawInstanced(int count) const;

  private:
    unsigned _vertexArray = 0;
    unsigned _instancedArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
};

class GlMeshCache {
  public:
    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded form of `mesh`, uploaded now when it is new.
    const GlMesh& Get(const std::shared_ptr<const platform::Mesh>& mesh);
    // Frees the uploads of meshes nobody holds any more.
    void DropUnused();

    // ---- Unit shapes ----
    // A cube from -0.5 to 0.5 on each axis.
    const GlMesh& Cube();
    // A sphere of radius 0.5, low-poly.
    const GlMesh& Sphere();
    // A square from -0.5 to 0.5 on x and z, facing up, as a fine grid.
    const GlMesh& Square();

    // ---- Instances ----
    // Uploads instances (kInstanceFloats floats each) for the next DrawInstanced calls.
    void UploadInstances(const std::vector<float>& instances);

  private:
    struct Entry {
        std::weak_ptr<const platform::Mesh> source;
        std::unique_ptr<GlMesh> uploaded;
    };
    unsigned _instanceBuffer = 0;
    std::map<const platform::Mesh*, Entry> _entries;
    std::unique_ptr<GlMesh> _cube;
    std::unique_ptr<GlMesh> _sphere;
    std::unique_ptr<GlMesh> _square;
};

}  // namespace window
