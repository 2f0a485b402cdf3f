// The game clock: frame duration, time scale and the fixed physics step. Game time is scaled
// time; waits and delayed calls run on it.
#pragma once

namespace platform {

class GameClock {
  public:
    // Duration of the fixed physics step. [Units: seconds]
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame the clock accepts; longer frames are cut to it. [Units: seconds]
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled duration of the current frame. [Units: seconds]
    float DeltaTime() const { return _deltaTime; }
    // Unscaled duration of the current frame. [Units: seconds]
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled time since start-up at the start of this frame. [Units: seconds]
    double Time() const { return _time; }
    // Unscaled time since start-up. [Units: seconds]
    double UnscaledTime() const { return _unscaledTime; }
    // Frames begun since start-up; 0 before the first frame.
    long FrameCount() const { return _frameCount; }

    // Factor from real to game time. [Limit: >= 0; 0 pauses game time]
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // Starts a frame that lasted `unscaledDelta` real seconds.
    void BeginFrame(float unscaledDelta);
    // A frame of a paused game: no time passes (both frame times are 0) and it is not counted.
    void HoldFrame() { _deltaTime = _unscaledDeltaTime = 0.0f; }

    // Physics steps run so far; fixed steps owed to physics this frame are taken one by one.
    long PhysicsStepCount() const { return _physicsSteps; }
    bool TakePhysicsStep();

  private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    long _frameCount = 0;
    float _timeScale = 1.0f;
    double _physicsAccumulator = 0.0;
    long _physicsSteps = 0;
};

}  // namespace platform
