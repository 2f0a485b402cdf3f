/*
 * Measures each frame from the end of the one before, and works out the wait that fills up a short
 * frame.
 */
#include "window/frame_pacer.h"

#include <algorithm>

namespace window {

double FramePacer::Period(int targetFrameRate) {
    return 1.0 / (targetFrameRate >= 1 ? targetFrameRate : kDefaultFrameRate);
}

float FramePacer::FrameEnded(double now, int targetFrameRate) {
    // A negative _lastFrameEnd means that no frame has ended yet.
    const double length = _lastFrameEnd < 0.0 ? Period(targetFrameRate) : now - _lastFrameEnd;
    _lastFrameEnd = now;
    return static_cast<float>(std::clamp(length, 0.0, kMaximumFrameTime));
}

double FramePacer::WaitBeforeNextFrame(double frameStart, double now, int targetFrameRate) {
    return std::max(0.0, frameStart + Period(targetFrameRate) - now);
}

}  // namespace window
