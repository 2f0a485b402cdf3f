#include "render_model/virtual_camera.h"

#include <glm/geometric.hpp>

#include "core/game_object.h"

namespace platform {

namespace {

// Raises are numbered in the order they happen, across every scene, so that the most recent raise
// wins a tie. Only ever compared, never reset.
std::uint64_t g_lastRaise = 0;

// Closest look-at point that still turns the camera. [Units: world units]
constexpr float kMinimumLookDistance = 1e-4f;

}  // namespace

// ---- Priority -------------------------------------------------------------------------------

void VirtualCamera::SetPriority(int priority) {
    const bool raised = priority > _priority;
    _priority = priority;
    if (raised) {
        Raise();
    }
}

void VirtualCamera::OnEnable() {
    Raise();
}

void VirtualCamera::Raise() {
    _raiseOrder = ++g_lastRaise;
}

std::uint64_t VirtualCamera::LatestRaiseOrder() {
    return g_lastRaise;
}

// ---- Lens -----------------------------------------------------------------------------------

void VirtualCamera::SetLens(const Lens& lens) {
    ValidateLens(lens, "virtual camera on '" + gameObject().Name() + "'");
    _lens = lens;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    Lens lens = _lens;
    lens.fieldOfView = degrees;
    SetLens(lens);
}

// ---- Targets and placement ------------------------------------------------------------------

void VirtualCamera::SetFollow(Ref<Transform> target, glm::vec3 offset, OffsetSpace space) {
    _follow = target;
    _followOffset = offset;
    _followSpace = space;
}

void VirtualCamera::SetLookAt(Ref<Transform> target, glm::vec3 offset) {
    _lookAt = target;
    _lookAtOffset = offset;
}

void VirtualCamera::UpdatePlacement() {
    Transform& placement = transform();
    if (const Transform* follow = _follow.Get()) {
        const glm::vec3 offset = _followSpace == OffsetSpace::Target
                                     ? follow->Rotation() * _followOffset
                                     : _followOffset;
        placement.SetPosition(follow->Position() + offset);
    }
    if (const Transform* lookAt = _lookAt.Get()) {
        const glm::vec3 towards = lookAt->Position() + _lookAtOffset - placement.Position();
        // A look-at point on the camera itself gives no direction: keep the last one.
        if (glm::length(towards) > kMinimumLookDistance) {
            placement.SetRotation(LookRotation(towards));
        }
    }
}

CameraState VirtualCamera::State() const {
    return {transform().Position(), transform().Rotation(), _lens};
}

}  // namespace platform
