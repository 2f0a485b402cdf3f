// Application settings that the game asks of the platform; the window backend honours them.
#pragma once

namespace platform {

class AppSettings {
  public:
    // Screen-sleep timeouts: never dim the screen while the game runs, or leave it to the
    // device's own setting.
    static constexpr int kNeverSleep = 0;
    static constexpr int kSystemSetting = -1;

    // Frames per second the frame loop aims at. [Units: frames/s; -1: the platform's default]
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Idle time before the screen dims. [Units: seconds; kNeverSleep (0): never;
    // kSystemSetting (-1): the device's own setting]
    int ScreenSleepTimeout() const { return _screenSleepTimeout; }
    void SetScreenSleepTimeout(int seconds) { _screenSleepTimeout = seconds; }

    // Whether the frames are drawn (a window shows them). Work that only prepares what is drawn,
    // such as posing skeletons, is skipped while they are not; the game's state never depends on
    // it.
    bool FramesDrawn() const { return _framesDrawn; }
    void SetFramesDrawn(bool drawn) { _framesDrawn = drawn; }

  private:
    int _targetFrameRate = -1;
    bool _framesDrawn = true;
    int _screenSleepTimeout = kSystemSetting;
};

}  // namespace platform
