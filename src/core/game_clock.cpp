#include "core/game_clock.h"

#include <algorithm>

namespace platform {

void GameClock::BeginFrame(float unscaledDelta) {
    _unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    _physicsAccumulator += _deltaTime;
    ++_frameCount;
}

bool GameClock::TakePhysicsStep() {
    // A small tolerance keeps 0.02 s frames at exactly one step despite rounding.
    constexpr double kTolerance = 1e-6;
    if (_physicsAccumulator + kTolerance < kFixedDeltaTime) {
        return false;
    }
    _physicsAccumulator = std::max(0.0, _physicsAccumulator - kFixedDeltaTime);
    ++_physicsSteps;
    return true;
}

}  // namespace platform
