/*
 * Appends placed meshes one after another to a single triangle list: the checks come first, then
 * the corners are moved to world space and the triangles renumbered to match.
 */
#include "navigation/nav_mesh_build_input.h"

#include <string>

#include <glm/matrix.hpp>

#include "core/errors.h"

namespace platform {

void NavMeshGeometry::Add(const Mesh& mesh, const glm::mat4& localToWorld) {
    if (mesh.indices.size() % 3 != 0) {
        throw IndexOutOfRangeError("mesh has " + std::to_string(mesh.indices.size()) +
                                   " indices, not a whole number of triangles");
    }
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= mesh.vertices.size()) {
            throw IndexOutOfRangeError("mesh triangle " + std::to_string(i / 3) + " uses vertex " +
                                       std::to_string(mesh.indices[i]) + " of " +
                                       std::to_string(mesh.vertices.size()));
        }
    }
    // Taken before the vertices are appended, so it is where this mesh's corners start: with 100
    // vertices already held, its index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + mesh.vertices.size());
    for (const glm::vec3& vertex : mesh.vertices) {
        vertices.push_back(glm::vec3(localToWorld * glm::vec4(vertex, 1.0f)));
    }
    // A mirroring placement turns the winding around; swap two corners to keep the shown side.
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    indices.reserve(indices.size() + mesh.indices.size());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // A triangle 0, 1, 2 goes in as 0, 2, 1 when mirrored; the first corner stays put either
        // way.
        indices.push_back(base + mesh.indices[i]);
        indices.push_back(base + mesh.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + mesh.indices[i + (mirrored ? 1 : 2)]);
    }
}

}  // namespace platform
