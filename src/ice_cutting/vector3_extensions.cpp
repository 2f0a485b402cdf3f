/*
 * Averages a list of points by summing them and dividing by their count, with the empty list
 * handled first.
 */
#include "ice_cutting/vector3_extensions.h"

namespace Vector3Extensions {

glm::vec3 Centroid(std::span<const glm::vec3> points) {
    if (points.empty()) {
        return glm::vec3(0.0f);  // instead of 0/0
    }
    glm::vec3 sum(0.0f);
    for (const glm::vec3& point : points) {
        sum += point;
    }
    return sum / static_cast<float>(points.size());
}

}  // namespace Vector3Extensions
