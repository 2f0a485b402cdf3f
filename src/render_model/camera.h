// The real camera: a lens (perspective or orthographic), its view and projection matrices, the
// conversions between screen pixels and the world, and the lookup of the scene's main camera.
//
// Conventions: the camera looks along its transform's forward axis (+z). View space is
// left-handed: +x right on screen, +y up, +z into the screen (the camera's local axes). The
// projection maps view depth nearClip..farClip to clip depth -1..1 (OpenGL convention). Screen
// pixels have their origin at the bottom-left corner, +x right, +y up.
#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/component.h"
#include "geometry/ray.h"
#include "render_model/camera_state.h"

namespace platform {

enum class Projection { Perspective, Orthographic };

class Camera : public Component {
  public:
    // Tag of the object that carries the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    // ---- Main camera ----
    // The first enabled camera on an active object tagged "MainCamera", depth first over the
    // scene's roots in order; nullptr when there is none.
    static Camera* Main(const Scene& scene);
    // The same, in the running engine's scene.
    static Camera* Main();

    // ---- Background ----
    // The sky drawn behind everything the camera sees: a vertical gradient from the horizon's
    // colour up to the top's (red, green, blue, alpha). [Limit: 0 to 1 each]
    glm::vec4 skyTopColor{0.42f, 0.62f, 0.88f, 1.0f};
    glm::vec4 skyHorizonColor{0.86f, 0.91f, 0.97f, 1.0f};

    // ---- Lens ----
    Projection GetProjection() const { return _projection; }
    void SetProjection(Projection projection) { _projection = projection; }
    const Lens& GetLens() const { return _lens; }
    // Throws EngineError when a value is outside the limits written in camera_state.h.
    void SetLens(const Lens& lens);
    // Vertical field of view. [Units: degrees; Limit: (0, 180)]
    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the vertical extent in orthographic projection. [Units: world units; Limit: > 0]
    float OrthographicSize() const { return _lens.orthographicSize; }
    void SetOrthographicSize(float size);
    // [Units: world units; Limit: 0 < near < far]
    float NearClipPlane() const { return _lens.nearClip; }
    float FarClipPlane() const { return _lens.farClip; }
    void SetClipPlanes(float nearClip, float farClip);

    // ---- Screen ----
    // Size of what the camera draws to: the engine's display unless a size was set here (a
    // render target). [Units: pixels; Limit: >= 1 each]
    glm::vec2 ScreenSize() const;
    // Draws to a target of this size instead of the display; sizes below 1 pixel are taken as 1.
    void SetScreenSize(glm::vec2 pixels);
    // Width over height.
    float Aspect() const;

    // ---- Matrices ----
    // World to view space (left-handed, see above); the transform's scale is ignored.
    glm::mat4 WorldToCameraMatrix() const;
    // View to clip space for the lens, the projection and the aspect.
    glm::mat4 ProjectionMatrix() const;
    // ProjectionMatrix() * WorldToCameraMatrix().
    glm::mat4 ViewProjectionMatrix() const;

    // ---- Screen and world ----
    // The ray from the near plane through a screen pixel (origin bottom-left). Pixels outside
    // the screen give rays outside the view.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    // The screen pixel (x, y; origin bottom-left) at which a world point appears, and in z its
    // depth along the camera's forward axis in world units. A point behind the camera has a
    // negative z; its x and y are then mirrored, as the projection gives them.
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;

  private:
    Projection _projection = Projection::Perspective;
    Lens _lens;
    std::optional<glm::vec2> _targetSize;  // set: draws to a target, not the display
};

}  // namespace platform
