// A virtual camera: a placement and a lens that the camera director may hand to the real camera.
// The live one is the highest priority among active, enabled virtual cameras; on a tie, the one
// raised most recently. A camera is raised when its priority is set higher than it was, and when
// it becomes enabled on an active object (its OnEnable, which also runs when it is created).
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/component.h"
#include "core/object.h"
#include "core/transform.h"
#include "render_model/camera_state.h"

namespace platform {

// Axes in which a follow offset is given.
enum class OffsetSpace {
    World,   // world axes: the camera keeps its direction from the target as the target turns
    Target,  // the target's own axes: the camera turns with the target
};

class VirtualCamera : public Component {
  public:
    // Priority of a camera nobody has set.
    static constexpr int kDefaultPriority = 10;

    // ---- Priority ----
    int Priority() const { return _priority; }
    // Higher wins. Setting a value higher than the current one raises the camera.
    void SetPriority(int priority);
    // Order of the camera's last raise among all virtual cameras; larger is more recent.
    std::uint64_t RaiseOrder() const { return _raiseOrder; }
    // The order of the latest raise of any virtual camera (0 before the first). A camera that
    // becomes enabled on an active object is raised, so while this stays the same no camera has
    // joined the active ones.
    static std::uint64_t LatestRaiseOrder();

    // ---- Lens ----
    const Lens& GetLens() const { return _lens; }
    // Throws EngineError when a value is outside the limits written in camera_state.h.
    void SetLens(const Lens& lens);
    // Vertical field of view. [Units: degrees; Limit: (0, 180)]
    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees);

    // ---- Targets (optional; without them the camera's own transform places it) ----
    // Keeps the camera at the target's position plus `offset` (world units, in `space`).
    void SetFollow(Ref<Transform> target, glm::vec3 offset = {0.0f, 0.0f, 0.0f},
                   OffsetSpace space = OffsetSpace::World);
    // Turns the camera towards the target's position plus `offset` (world units, world axes).
    void SetLookAt(Ref<Transform> target, glm::vec3 offset = {0.0f, 0.0f, 0.0f});
    Ref<Transform> FollowTarget() const { return _follow; }
    Ref<Transform> LookAtTarget() const { return _lookAt; }

    // ---- Placement ----
    // Moves and turns the camera's own transform after its targets; the director calls this
    // for every active virtual camera in each late update. A destroyed target no longer moves
    // the camera.
    void UpdatePlacement();
    // The camera's world placement and lens as they are now.
    CameraState State() const;

  protected:
    void OnEnable() override;

  private:
    void Raise();

    int _priority = kDefaultPriority;
    std::uint64_t _raiseOrder = 0;
    Lens _lens;
    Ref<Transform> _follow;
    glm::vec3 _followOffset{0.0f};
    OffsetSpace _followSpace = OffsetSpace::World;
    Ref<Transform> _lookAt;
    glm::vec3 _lookAtOffset{0.0f};
};

}  // namespace platform
