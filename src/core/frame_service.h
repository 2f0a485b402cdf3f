// An engine facility that takes part in the frame loop (input backend, physics world, renderer).
// Each hook is one phase of Engine::Frame; see engine.h for the order.
#pragma once

namespace platform {

class FrameService {
  public:
    virtual ~FrameService() = default;
    // Phase 2: apply queued input and raise input events.
    virtual void ApplyInput() {}
    // Phase 3, once per fixed step: advance by `fixedDelta` seconds and deliver contacts.
    virtual void PhysicsStep(float fixedDelta) { (void)fixedDelta; }
    // Phase 8: draw the frame.
    virtual void Render() {}
};

}  // namespace platform
