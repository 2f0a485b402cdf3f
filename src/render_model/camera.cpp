/*
 * Turns a lens and the object's transform into view and projection matrices, and converts points
 * between screen pixels and the world. Matrices are computed afresh on each call, so a moved
 * transform, a new lens or a resized display takes effect at once. Every lens setter goes through
 * SetLens, which validates before storing. ScreenPointToRay works from the lens directly, while
 * WorldToScreenPoint goes through the matrices, so the two must keep the same conventions.
 */
#include "render_model/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "core/engine_core.h"
#include "core/game_object.h"
#include "core/scene.h"

namespace platform {

namespace {

// Closest distance from the camera plane at which a point is still projected. [Units: world units]
constexpr float kMinimumDepth = 1e-6f;

}  // namespace

// ---- Main camera ----------------------------------------------------------------------------

Camera* Camera::Main(const Scene& scene) {
    for (const GameObject* root : scene.Roots()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->Enabled() && camera->gameObject().CompareTag(kMainCameraTag)) {
                return camera;
            }
        }
    }
    return nullptr;
}

Camera* Camera::Main() {
    return Main(EngineCore::Current().GetScene());
}

// ---- Lens -----------------------------------------------------------------------------------

void Camera::SetLens(const Lens& lens) {
    // Checked before the assignment, so a rejected lens throws and leaves the previous one in
    // force.
    ValidateLens(lens, "camera on '" + gameObject().Name() + "'");
    _lens = lens;
}

void Camera::SetFieldOfView(float degrees) {
    Lens lens = _lens;
    lens.fieldOfView = degrees;
    SetLens(lens);
}

void Camera::SetOrthographicSize(float size) {
    Lens lens = _lens;
    lens.orthographicSize = size;
    SetLens(lens);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Both planes change in one step because they are validated against each other: going from
    // 0.3..1000 to 2000..3000 near plane first would be rejected.
    Lens lens = _lens;
    lens.nearClip = nearClip;
    lens.farClip = farClip;
    SetLens(lens);
}

glm::vec2 Camera::ScreenSize() const {
    // The floor of one pixel keeps Aspect and ScreenPointToRay from dividing by zero when the
    // display reports no size.
    return glm::max(_targetSize ? *_targetSize : engineCore().GetDisplay().Size(), glm::vec2(1.0f));
}

void Camera::SetScreenSize(glm::vec2 pixels) {
    _targetSize = pixels;
}

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

// ---- Matrices -------------------------------------------------------------------------------

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The inverse of the camera's rotation and translation: view space is the camera's own axes.
    const Transform& placement = transform();
    // The conjugate equals the inverse only for a unit quaternion, so the rotation must be
    // normalised. The translation applies first, moving the camera to the origin before the axes
    // are turned.
    return glm::mat4_cast(glm::conjugate(placement.Rotation())) *
           glm::translate(glm::mat4(1.0f), -placement.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (_projection == Projection::Orthographic) {
        const float halfHeight = _lens.orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, _lens.nearClip,
                               _lens.farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(_lens.fieldOfView), Aspect(), _lens.nearClip,
                                 _lens.farClip);
}

glm::mat4 Camera::ViewProjectionMatrix() const {
    return ProjectionMatrix() * WorldToCameraMatrix();
}

// ---- Screen and world -----------------------------------------------------------------------

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    // Normalised device coordinates: -1 at the left and bottom edges, +1 at the right and top.
    const glm::vec2 ndc = pixel / ScreenSize() * 2.0f - 1.0f;
    const Transform& placement = transform();
    if (_projection == Projection::Orthographic) {
        // Orthographic rays are parallel: the pixel shifts the origin across the near plane and
        // the direction stays the camera's forward axis.
        const glm::vec3 local(ndc.x * _lens.orthographicSize * Aspect(),
                              ndc.y * _lens.orthographicSize, _lens.nearClip);
        return Ray(placement.Position() + placement.Rotation() * local, placement.Forward());
    }
    // Half the view's height at depth 1. With a 90 degree field of view it is 1, so on a 1600 by
    // 900 screen the middle of the right edge gives a local direction of about (1.78, 0, 1).
    const float tanHalf = std::tan(glm::radians(_lens.fieldOfView) * 0.5f);
    const glm::vec3 localDirection(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f);
    const glm::vec3 direction = placement.Rotation() * localDirection;
    // localDirection has depth 1, so this scale puts the origin on the near plane.
    return Ray(placement.Position() + direction * _lens.nearClip, direction);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(worldPoint, 1.0f);
    // Taken from view space because clip.w holds the depth only in perspective.
    const float depth = glm::vec3(WorldToCameraMatrix() * glm::vec4(worldPoint, 1.0f)).z;
    // Perspective: w is the view depth; orthographic: w is 1.
    float w = clip.w;
    // A point level with the camera has w near 0; the smallest allowed size avoids dividing by
    // zero, and keeping the sign leaves points behind the camera mirrored.
    if (std::abs(w) < kMinimumDepth) {
        w = std::copysign(kMinimumDepth, w);
    }
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * ScreenSize();
    return {pixel, depth};
}

}  // namespace platform
