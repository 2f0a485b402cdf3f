// Frame timing of the window: the real time each frame took, cut after a stall so that one long
// frame (a dragged window, a breakpoint) does not throw the game forward, and the wait that holds
// the loop to the game's target frame rate when vsync does not.
#pragma once

namespace window {

class FramePacer {
  public:
    // Longest frame handed to the game; longer ones are cut to it. [Units: seconds]
    static constexpr double kMaximumFrameTime = 0.1;
    // Frame rate used when the game asks for the platform's default (-1). [Units: frames/s]
    static constexpr int kDefaultFrameRate = 60;

    // The frame that ended at `now` (seconds on any steady clock): its length, cut to
    // kMaximumFrameTime. The first frame counts as one frame at the target rate.
    float FrameEnded(double now, int targetFrameRate);
    // How long to wait after a frame that began at `frameStart` so that frames are at least one
    // target period apart. [Units: seconds; 0 when no wait is needed or the rate is not positive]
    static double WaitBeforeNextFrame(double frameStart, double now, int targetFrameRate);
    // Seconds per frame at `targetFrameRate`; the platform default for rates below 1.
    static double Period(int targetFrameRate);

  private:
    double _lastFrameEnd = -1.0;
};

}  // namespace window
