/*
 * Checks lens values and computes the eased mix of two camera states. The easing is separate from
 * the mixing, so callers pass BlendCameraStates a factor they have already eased.
 */
#include "render_model/camera_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "core/errors.h"

namespace platform {

// Throws at the first bad field, so later ones go unreported.
void ValidateLens(const Lens& lens, std::string_view owner) {
    auto fail = [&](const char* field, float value, const char* expected) {
        throw EngineError(std::string(owner) + ": lens " + field + " is " + std::to_string(value) +
                          ", expected " + expected);
    };
    // Written so that NaN fails every check.
    if (!(lens.fieldOfView > 0.0f && lens.fieldOfView < 180.0f)) {
        fail("fieldOfView", lens.fieldOfView, "degrees in (0, 180)");
    }
    if (!(lens.orthographicSize > 0.0f)) {
        fail("orthographicSize", lens.orthographicSize, "> 0");
    }
    if (!(lens.nearClip > 0.0f)) {
        fail("nearClip", lens.nearClip, "> 0");
    }
    // Infinity passes the comparison with nearClip, so it needs its own test.
    if (!(lens.farClip > lens.nearClip) || std::isinf(lens.farClip)) {
        fail("farClip", lens.farClip, "finite and > nearClip");
    }
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Slow at both ends: 0.25 gives 0.156, 0.5 gives 0.5 and 0.75 gives 0.844.
    return t * t * (3.0f - 2.0f * t);
}

CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t) {
    CameraState blended;
    blended.position = glm::mix(from.position, to.position, t);
    // Normalised again to remove rounding error, since the view matrix relies on a unit
    // quaternion.
    blended.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
    blended.lens.fieldOfView = std::lerp(from.lens.fieldOfView, to.lens.fieldOfView, t);
    blended.lens.orthographicSize =
        std::lerp(from.lens.orthographicSize, to.lens.orthographicSize, t);
    blended.lens.nearClip = std::lerp(from.lens.nearClip, to.lens.nearClip, t);
    blended.lens.farClip = std::lerp(from.lens.farClip, to.lens.farClip, t);
    return blended;
}

}  // namespace platform
