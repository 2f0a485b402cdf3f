// Triangle meshes and the component that gives an object its mesh. Renderers, mesh colliders and
// the navigation builder read the same data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/asset.h"
#include "core/component.h"

namespace platform {

// An axis-aligned box. Empty until it encloses something.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    // Grows the box to enclose the point (or the other box).
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
    // The axis-aligned box around this box's eight corners moved by `matrix` (a local box seen in
    // world coordinates).
    Bounds Transformed(const glm::mat4& matrix) const;
};

// Vertices in the object's local coordinates, and triangles as index triples, wound clockwise
// when seen from the side the face shows.
struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;  // one per vertex, or empty
    std::vector<glm::vec2> uvs;      // one per vertex, or empty
    // Vertex colours (red, green, blue, alpha; multiplied with the material's tint), one per
    // vertex, or empty for white.
    std::vector<glm::vec4> colors;
    // Skinning: up to four joints per vertex (indexes into the skeleton drawing the mesh) and
    // their weights (summing to 1), one each per vertex, or both empty for a rigid mesh.
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;
    std::string name;  // for logs and tools

    // Local bounds of the vertices; an empty box at the origin for no vertices.
    Bounds LocalBounds() const;
    // Normals from the triangles (flat-shared per vertex).
    void RecalculateNormals();
};

// Gives its object a mesh.
class MeshFilter : public Component {
  public:
    Asset<Mesh> mesh;
};

}  // namespace platform
