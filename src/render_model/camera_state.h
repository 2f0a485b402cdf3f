// What a camera shows: a lens and a world placement, and the eased blend between two of them
// that the camera director uses when the live virtual camera changes.
#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// ---- Lens ----

struct Lens {
    // Vertical field of view of a perspective camera. [Units: degrees; Limit: (0, 180)]
    float fieldOfView = 60.0f;
    // Half the vertical extent seen by an orthographic camera. [Units: world units; Limit: > 0]
    float orthographicSize = 5.0f;
    // Distance to the near clip plane. [Units: world units; Limit: > 0]
    float nearClip = 0.3f;
    // Distance to the far clip plane. [Units: world units; Limit: > nearClip]
    float farClip = 1000.0f;
};

// Throws EngineError naming `owner`, the field and its limit when a value is outside its limits.
void ValidateLens(const Lens& lens, std::string_view owner);

// ---- Placement and lens together ----

struct CameraState {
    glm::vec3 position{0.0f};                    // world position
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation
    Lens lens;
};

// ---- Blending ----

// Ease in and out of a blend: 3t^2 - 2t^3 for t clamped to [0, 1].
float SmoothStep(float t);
// The state `t` of the way from `from` to `to` (t in [0, 1], no easing applied): position and
// lens linearly, rotation along the shorter arc (slerp).
CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t);

}  // namespace platform
