/*
 * Picks the live virtual camera in each late update and writes its state to this object's
 * transform and Camera. Time is added to a running blend first, then the choice is made, a switch
 * is recorded if the choice changed, the view is placed, and listeners are told last. SwitchTo
 * only sets up the blend; NextState carries it out and ends it. With no virtual camera available,
 * the view stays where it was.
 */
#include "render_model/camera_director.h"

#include "core/engine_core.h"
#include "core/game_object.h"
#include "core/scene.h"
#include "render_model/camera.h"

namespace platform {

namespace {

// Rounding allowed when a blend's elapsed time is summed from frame times. [Units: seconds]
constexpr float kTimeRounding = 1e-5f;

}  // namespace

void CameraDirector::SetBlendTime(float seconds) {
    // Negated so that NaN is refused along with negative values.
    if (!(seconds >= 0.0f)) {
        throw EngineError("camera director on '" + gameObject().Name() + "': blend time is " +
                          std::to_string(seconds) + ", expected seconds >= 0");
    }
    _blendTime = seconds;
}

void CameraDirector::OnLateUpdate() {
    // Blends run on real time, so a paused game still finishes moving its view.
    if (_blending) {
        _blendElapsed += engineCore().Clock().UnscaledDeltaTime();
    }
    VirtualCamera* previous = _live.Get();
    VirtualCamera* best = ChooseLiveCamera();
    // A live camera that no longer exists reads as nullptr, the same as finding no new one;
    // _hadLive still reveals that change.
    const bool changed = best != previous || (best == nullptr && _hadLive);
    if (changed) {
        SwitchTo(best);
    }
    if (best != nullptr) {
        Apply(NextState());
    }
    if (changed) {
        LiveCameraChanged.Raise(best, previous);
    }
}

VirtualCamera* CameraDirector::ChooseLiveCamera() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : Candidates()) {
        VirtualCamera* candidate = ref.Get();
        if (candidate == nullptr || !candidate->IsActiveAndEnabled()) {
            continue;
        }
        // Done before the comparison, so cameras that lose are up to date too, including an
        // outgoing one that a blend still reads.
        candidate->UpdatePlacement();
        if (best == nullptr || candidate->Priority() > best->Priority() ||
            (candidate->Priority() == best->Priority() &&
             candidate->RaiseOrder() > best->RaiseOrder())) {
            best = candidate;
        }
    }
    return best;
}

const std::vector<Ref<VirtualCamera>>& CameraDirector::Candidates() {
    const std::uint64_t latestRaise = VirtualCamera::LatestRaiseOrder();
    // Empty before the first search, so it matches no raise number and the first call always
    // searches.
    if (_candidatesRaiseOrder == latestRaise) {
        return _candidates;
    }
    _candidatesRaiseOrder = latestRaise;
    _candidates.clear();
    for (const GameObject* root : scene().Roots()) {
        for (VirtualCamera* camera : root->GetComponentsInChildren<VirtualCamera>()) {
            if (camera->Enabled()) {
                _candidates.emplace_back(camera);
            }
        }
    }
    return _candidates;
}

void CameraDirector::SwitchTo(VirtualCamera* incoming) {
    VirtualCamera* outgoing = _live.Get();
    const bool blend = incoming != nullptr && _hadLive && _blendTime > 0.0f;
    if (blend) {
        // From the view as the player sees it; while the outgoing camera was fully live, from
        // that camera as it goes on moving.
        _blendFrom = CurrentView();
        // Reads _blending before it is overwritten below. A switch in mid-blend leaves this empty,
        // so the new blend starts from the fixed snapshot instead of jumping to the outgoing
        // camera.
        _outgoing = _blending ? nullptr : outgoing;
        // Reset after this frame's time was added, so the first frame of a blend still shows the
        // starting view.
        _blendElapsed = 0.0f;
    } else {
        _outgoing = nullptr;
    }
    _blending = blend;
    _live = incoming;
    _hadLive = incoming != nullptr;
}

CameraState CameraDirector::NextState() {
    const CameraState target = _live->State();
    if (!_blending) {
        return target;
    }
    if (const VirtualCamera* outgoing = _outgoing.Get()) {
        _blendFrom = outgoing->State();
    }
    // Also ends the blend when the blend time is set to 0 while it runs, before the division below
    // could divide by zero.
    if (_blendElapsed >= _blendTime - kTimeRounding) {
        _blending = false;
        _outgoing = nullptr;
        return target;
    }
    return BlendCameraStates(_blendFrom, target, SmoothStep(_blendElapsed / _blendTime));
}

CameraState CameraDirector::CurrentView() const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    return {transform().Position(), transform().Rotation(),
            camera != nullptr ? camera->GetLens() : Lens{}};
}

void CameraDirector::Apply(const CameraState& state) {
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        camera->SetLens(state.lens);
    }
}

}  // namespace platform
