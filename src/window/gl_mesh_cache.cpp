#include "window/gl_mesh_cache.h"

#include <cmath>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/constants.hpp>

#include "window/gl_vertex_layout.h"

namespace window {

namespace {

// Rings and segments of the stand-in sphere.
constexpr int kSphereRings = 6;
constexpr int kSphereSegments = 10;
// Cells along each side of the square, fine enough for the curved world to bend it smoothly: the
// bend is quadratic in depth, so a straight cell of the 120-unit shore strays from it by under
// 0.02 units per unit of curve, while finer grids cost the software renderer many thin triangles.
constexpr int kSquareCells = 16;

platform::Mesh MakeCube() {
    platform::Mesh mesh;
    // Each face gets its own four corners so that its normal is flat.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 normal = axes[axis] * side;
            const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f * side;
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (glm::vec3 corner : {-u - v, u - v, u + v, -u + v}) {
                mesh.vertices.push_back(normal * 0.5f + corner);
                mesh.normals.push_back(normal);
            }
            mesh.indices.insert(mesh.indices.end(),
                                {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return mesh;
}

platform::Mesh MakeSphere() {
    platform::Mesh mesh;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float polar = glm::pi<float>() * ring / kSphereRings;
        for (int segment = 0; segment <= kSphereSegments; ++segment) {
            const float azimuth = glm::two_pi<float>() * segment / kSphereSegments;
            const glm::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth));
            mesh.vertices.push_back(normal * 0.5f);
            mesh.normals.push_back(normal);
        }
    }
    const std::uint32_t stride = kSphereSegments + 1;
    for (std::uint32_t ring = 0; ring < kSphereRings; ++ring) {
        for (std::uint32_t segment = 0; segment < kSphereSegments; ++segment) {
            const std::uint32_t a = ring * stride + segment;
            const std::uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

platform::Mesh MakeSquare() {
    platform::Mesh mesh;
    for (int row = 0; row <= kSquareCells; ++row) {
        for (int column = 0; column <= kSquareCells; ++column) {
            mesh.vertices.emplace_back(static_cast<float>(column) / kSquareCells - 0.5f, 0.0f,
                                       static_cast<float>(row) / kSquareCells - 0.5f);
            mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    }
    const std::uint32_t stride = kSquareCells + 1;
    for (std::uint32_t row = 0; row < kSquareCells; ++row) {
        for (std::uint32_t column = 0; column < kSquareCells; ++column) {
            const std::uint32_t a = row * stride + column;
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + stride, a + stride + 1, a, a + stride + 1, a + 1});
        }
    }
    return mesh;
}

}  // namespace

GlMesh::GlMesh(const platform::Mesh& mesh, unsigned instanceBuffer) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.vertices.size() * 6);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        interleaved.insert(interleaved.end(), {mesh.vertices[i].x, mesh.vertices[i].y,
                                               mesh.vertices[i].z, normal.x, normal.y, normal.z});
    }
    _indexCount = static_cast<int>(mesh.indices.size());
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (unsigned* array : {&_vertexArray, &_instancedArray}) {
        glGenVertexArrays(1, array);
        glBindVertexArray(*array);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        SetTwoAttributeLayout(3, 3);  // position, normal
        if (array == &_instancedArray) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            SetInstanceLayout();
        }
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteVertexArrays(1, &_instancedArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GlMesh::Draw() const {
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlMesh::DrawInstanced(int count) const {
    glBindVertexArray(_instancedArray);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

GlMeshCache::GlMeshCache() {
    glGenBuffers(1, &_instanceBuffer);
}

GlMeshCache::~GlMeshCache() {
    _entries.clear();
    _cube.reset();
    _sphere.reset();
    _square.reset();
    glDeleteBuffers(1, &_instanceBuffer);
}

void GlMeshCache::UploadInstances(const std::vector<float>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                 instances.data(), GL_STREAM_DRAW);
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const platform::Mesh>& mesh) {
    Entry& entry = _entries[mesh.get()];
    if (!entry.uploaded || entry.source.expired()) {
        entry.source = mesh;
        entry.uploaded = std::make_unique<GlMesh>(*mesh, _instanceBuffer);
    }
    return *entry.uploaded;
}

void GlMeshCache::DropUnused() {
    std::erase_if(_entries, [](const auto& item) { return item.second.source.expired(); });
}

const GlMesh& GlMeshCache::Cube() {
    if (!_cube) {
        _cube = std::make_unique<GlMesh>(MakeCube(), _instanceBuffer);
    }
    return *_cube;
}

const GlMesh& GlMeshCache::Sphere() {
    if (!_sphere) {
        _sphere = std::make_unique<GlMesh>(MakeSphere(), _instanceBuffer);
    }
    return *_sphere;
}

const GlMesh& GlMeshCache::Square() {
    if (!_square) {
        _square = std::make_unique<GlMesh>(MakeSquare(), _instanceBuffer);
    }
    return *_square;
}

}  // namespace window
