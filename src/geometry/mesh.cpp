/*
 * Computes axis-aligned boxes and vertex normals for meshes. Boxes grow point by point, and moved
 * boxes are rebuilt from their corners. Normals are summed per vertex over the triangles, then
 * scaled to unit length.
 */
#include "geometry/mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

void Bounds::Encapsulate(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min);
    Encapsulate(other.max);
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    Bounds moved;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                              (corner & 4) != 0 ? max.z : min.z);
        const glm::vec3 world(matrix * glm::vec4(local, 1.0f));
        if (corner == 0) {
            // The first corner starts the box: a default box is the point at the origin, and
            // growing that would pull the origin in.
            moved = {world, world};
        } else {
            moved.Encapsulate(world);
        }
    }
    return moved;
}

Bounds Mesh::LocalBounds() const {
    if (vertices.empty()) {
        return {};
    }
    Bounds bounds{vertices.front(), vertices.front()};
    for (const glm::vec3& vertex : vertices) {
        bounds.Encapsulate(vertex);
    }
    return bounds;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    // Testing i + 2 keeps an empty list from wrapping below zero and ignores one or two leftover
    // indices.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]];
        const glm::vec3& b = vertices[indices[i + 1]];
        const glm::vec3& c = vertices[indices[i + 2]];
        // With x right, y up and z forward, edges wound clockwise seen from the front cross
        // to the front side: (0,0,0), (0,0,1), (1,0,0) seen from above gives +y.
        const glm::vec3 normal = glm::cross(b - a, c - a);
        // Left unnormalised, the cross product is twice the triangle's area long, so larger faces
        // weigh more at shared vertices.
        normals[indices[i]] += normal;
        normals[indices[i + 1]] += normal;
        normals[indices[i + 2]] += normal;
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex in no triangle, or whose sums cancel, points up instead of dividing by zero.
        normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

}  // namespace platform
