/*
 * Turns engine meshes into vertex arrays and draws them instanced. Get builds a GlMesh on first
 * use: attributes are interleaved, long triangles split, and the result uploaded. All GlMesh
 * objects read their instance attributes from the cache's one instance buffer, so the order for a
 * draw is Get, UploadInstances, DrawInstanced. Entries watch their mesh through a weak pointer,
 * which lets DropUnused free them once it is gone.
 */
#include "window/gl_mesh_cache.h"

#include <vector>

#include <GLES3/gl3.h>

#include "window/curve_tessellation.h"
#include "window/gl_vertex_layout.h"

namespace window {

namespace {

// Longest edge a triangle keeps before it is split, and the most pieces an edge is split into:
// a ground of 10 units bends in cells of 2, and no mesh grows beyond 256 times a triangle.
// [Units: the mesh's local units]
constexpr float kMaxEdge = 2.0f;
constexpr int kMaxSplits = 16;
// Floats of a vertex blended when a triangle is split: all but the joint indexes and weights.
constexpr int kBlendedFloats = kMeshVertexFloats - 8;

template <class T>
T Or(const std::vector<T>& values, std::size_t i, T fallback) {
    return i < values.size() ? values[i] : fallback;
}

std::vector<float> Interleaved(const platform::Mesh& mesh) {
    std::vector<float> out;
    out.reserve(mesh.vertices.size() * kMeshVertexFloats);
    // Skin data counts only when both lists match the vertices in length; otherwise each vertex
    // follows joint 0 with full weight.
    const bool skinned =
        mesh.joints.size() == mesh.vertices.size() && mesh.weights.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 p = mesh.vertices[i];
        const glm::vec3 n = Or(mesh.normals, i, glm::vec3(0, 1, 0));
        const glm::vec2 uv = Or(mesh.uvs, i, glm::vec2(0));
        const glm::vec4 c = Or(mesh.colors, i, glm::vec4(1));
        const glm::vec4 j = skinned ? glm::vec4(mesh.joints[i]) : glm::vec4(0);
        const glm::vec4 w = skinned ? mesh.weights[i] : glm::vec4(1, 0, 0, 0);
        // The order must match the {3, 3, 2, 4, 4, 4} layout set in GlMesh's constructor, 20
        // floats in all, with the eight unblended joint floats last.
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g,
                               c.b, c.a, j.x, j.y, j.z, j.w, w.x,  w.y,  w.z, w.w});
    }
    return out;
}

}  // namespace

GlMesh::GlMesh(const platform::Mesh& mesh, unsigned instanceBuffer) {
    std::vector<float> vertices = Interleaved(mesh);
    std::vector<std::uint32_t> indices = mesh.indices;
    SplitLongTriangles(vertices, indices, kMeshVertexFloats, kBlendedFloats, kMaxEdge, kMaxSplits);
    // Counted after the split, which can add indices.
    _indexCount = static_cast<int>(indices.size());
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    SetFloatLayout({3, 3, 2, 4, 4, 4});
    // Attributes keep the buffer bound when they are set up: those above stay on the vertex
    // buffer, the instance ones read the shared buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    SetInstanceLayout();
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GlMesh::DrawInstanced(int count) const {
    glBindVertexArray(_vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

GlMeshCache::GlMeshCache() {
    glGenBuffers(1, &_instanceBuffer);
}

GlMeshCache::~GlMeshCache() {
    // The meshes' vertex arrays refer to the instance buffer, so they go first.
    _entries.clear();
    glDeleteBuffers(1, &_instanceBuffer);
}

void GlMeshCache::UploadInstances(const std::vector<float>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Replaces the previous instances but keeps the buffer's name, so existing vertex arrays stay
    // valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                 instances.data(), GL_STREAM_DRAW);
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const platform::Mesh>& mesh) {
    Entry& entry = _entries[mesh.get()];
    // A new mesh can get the address of a freed one; the expired source reveals that and forces a
    // fresh upload. While the mesh lives, later changes to its contents are not uploaded.
    if (!entry.uploaded || entry.source.expired()) {
        entry.source = mesh;
        entry.uploaded = std::make_unique<GlMesh>(*mesh, _instanceBuffer);
    }
    return *entry.uploaded;
}

void GlMeshCache::DropUnused() {
    std::erase_if(_entries, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace window
