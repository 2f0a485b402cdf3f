// The camera director, placed on the main camera's object: in each late update it makes the
// best virtual camera live (highest priority, then most recently raised; see virtual_camera.h)
// and moves the object, and the lens of its Camera, to the live camera's, blending over a set
// time with an ease in and out whenever the live camera changes. The first live camera (and one
// that follows a time without any) is cut to. A change during a blend starts a new blend from the
// view as it is at that moment.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "render_model/camera_state.h"
#include "render_model/virtual_camera.h"

namespace platform {

class CameraDirector : public Component {
  public:
    // Blend time of a fresh director. [Units: seconds]
    static constexpr float kDefaultBlendTime = 1.0f;

    // ---- Settings ----
    // Time a change of live camera takes, in unscaled (real) time. [Units: seconds; Limit: >= 0;
    // 0 cuts at once] Throws EngineError for a negative value.
    float BlendTime() const { return _blendTime; }
    void SetBlendTime(float seconds);

    // ---- State ----
    // The live virtual camera, or nullptr before the first late update or when there is none.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    // True while the view moves from one camera to the live one.
    bool IsBlending() const { return _blending; }

    // ---- Events ----
    // Raised in the late update that changes the live camera, with the new and the previous
    // live camera (either may be nullptr). The view has already been placed for this frame.
    Event<VirtualCamera*, VirtualCamera*> LiveCameraChanged;

  protected:
    void OnLateUpdate() override;

  private:
    // The highest-priority, most recently raised active virtual camera, or nullptr; updates the
    // placement of every active virtual camera on the way.
    VirtualCamera* ChooseLiveCamera();
    // The scene's enabled virtual cameras on active objects as of the last search, in hierarchy
    // order; searched again only after a raise, since a camera that joins them is raised. Some
    // may have left them since.
    const std::vector<Ref<VirtualCamera>>& Candidates();
    // Starts a blend (or cuts) to `incoming`, from the view as the player sees it now.
    void SwitchTo(VirtualCamera* incoming);
    // The state to show this frame; advances the blend.
    CameraState NextState();
    // The view as the real camera shows it now.
    CameraState CurrentView() const;
    void Apply(const CameraState& state);

    float _blendTime = kDefaultBlendTime;
    std::vector<Ref<VirtualCamera>> _candidates;
    std::optional<std::uint64_t> _candidatesRaiseOrder;  // the latest raise at the last search
    Ref<VirtualCamera> _live;
    bool _hadLive = false;  // a live camera was chosen in the last late update
    bool _blending = false;
    float _blendElapsed = 0.0f;  // [Units: seconds]
    // The blend starts from the outgoing camera while it exists and was not itself blended in;
    // otherwise from a snapshot of the view at the switch.
    Ref<VirtualCamera> _outgoing;
    CameraState _blendFrom;
};

}  // namespace platform
