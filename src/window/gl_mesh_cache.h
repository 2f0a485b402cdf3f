// Meshes on the GPU: each engine mesh uploaded once (position, normal, texture coordinates,
// colour and skin weights interleaved, 32-bit indices, long triangles split for the curved world)
// and dropped when the mesh is gone. Every draw is instanced from the cache's instance buffer.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "geometry/mesh.h"

namespace window {

// One uploaded mesh: a vertex array with the mesh's vertex attributes and the instance
// attributes read from the cache's instance buffer.
class GlMesh {
  public:
    GlMesh(const platform::Mesh& mesh, unsigned instanceBuffer);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // `count` copies, one per instance in the instance buffer.
    void DrawInstanced(int count) const;
    int TriangleCount() const { return _indexCount / 3; }

  private:
    unsigned _vertexArray = 0;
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

    // Uploads instances (kInstanceFloats floats each) for the next DrawInstanced calls.
    void UploadInstances(const std::vector<float>& instances);

  private:
    struct Entry {
        std::weak_ptr<const platform::Mesh> source;
        std::unique_ptr<GlMesh> uploaded;
    };
    unsigned _instanceBuffer = 0;
    std::map<const platform::Mesh*, Entry> _entries;
};

}  // namespace window
