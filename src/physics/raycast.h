// What physics queries take and give back: layer masks, the rule for trigger volumes and the
// result of a raycast.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/object.h"

namespace platform {

class Collider;

// ---- Query filters ----

// A mask with every one of the 32 layers set.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// The mask bit of one layer. [Limit: layer 0 to 31]
constexpr std::uint32_t LayerBit(int layer) {
    return std::uint32_t{1} << layer;
}

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Longest ray a raycast follows; longer rays are cut to it. [Units: world units]
inline constexpr float kMaxRaycastDistance = 10000.0f;

// ---- Results ----

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};   // world point on the collider's surface
    glm::vec3 normal{0.0f};  // unit world normal of the surface there, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin to `point` [Units: world units]
    Ref<Collider> collider;  // the collider hit
};

}  // namespace platform
