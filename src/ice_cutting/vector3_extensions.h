// Small vector helpers shared by the ice cutter and fish behaviour: the mean of a list of points,
// a ground-plane point from a 2D one, and a point moved to another height.
#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Vector3Extensions {

// The arithmetic mean of the points (summed in list order from zero, divided by the count), so a
// repeated point counts each time; not the area centroid of a polygon. No points: the origin.
glm::vec3 Centroid(std::span<const glm::vec3> points);

// (x, y) on the ground plane: (x, 0, y).
constexpr glm::vec3 XZ(glm::vec2 v) {
    return {v.x, 0.0f, v.y};
}

// v with its height replaced by y.
constexpr glm::vec3 WithY(glm::vec3 v, float y) {
    return {v.x, y, v.z};
}

}  // namespace Vector3Extensions
