// A half-line in world space: an origin and a unit direction. Cameras build rays through screen
// points; raycasts take them.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Ray {
    Ray() = default;
    // `direction` is normalised; a zero direction stays zero (every point is the origin).
    Ray(glm::vec3 origin, glm::vec3 direction)
        : origin(origin),
          direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : direction) {}

    // The point `distance` world units along the ray from its origin.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

}  // namespace platform
