// The game in the window: a frame service that feeds the window's events to the engine in the
// input phase and draws the engine's scene and interface in the render phase, and saves the
// drawn frame as a screenshot. Keeps each presented frame's time and draw counts.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "core/frame_service.h"
#include "window/gl_scene_renderer.h"
#include "window/gl_ui_renderer.h"
#include "window/sdl_window.h"

namespace platform {
class Engine;
}

namespace window {

class GameView : public platform::FrameService {
  public:
    // Needs the window's context current; `looks` are how the interface draws the game's
    // sprites. Throws ShaderError or FontError.
    explicit GameView(SdlWindow& window, SpriteLooks looks = {});

    // Plays `engine` in the window from now on: every frame its input comes from the window's
    // events and it is drawn, when `everyFrame` is set (as a frame service); else it is drawn
    // only when asked (DrawFrame, SaveScreenshot). The engine this view played before must
    // already be gone or no longer run frames (the view is not removed from it).
    void Attach(platform::Engine& engine, bool everyFrame = true);

    // Sets the engine's display to the window's size in display units (after a resize).
    void UpdateDisplay();

    // Phase 2: the window's pending events become the engine's input.
    void ApplyInput() override;
    // What the keyboard and the window asked since the last call (the key joystick as last seen).
    WindowRequests TakeRequests();
    // Phase 8: draws and presents.
    void Render() override;
    // Draws the current state without presenting (screenshots, tests).
    void DrawFrame();
    // Draws the current state and writes it to `file`. Throws PngError.
    void SaveScreenshot(const std::filesystem::path& file);
    // Writes the frame drawn last, before it is presented, to `file` (from an OnFrameDrawn hook).
    // Throws PngError.
    void SaveDrawnFrame(const std::filesystem::path& file);
    // Called in every Render after the frame is drawn and before it is presented.
    void OnFrameDrawn(std::function<void()> hook) { _frameDrawn = std::move(hook); }

    // ---- Frame times and draw counts ----
    // Time from each presented frame to the next, frame loop included. [Units: seconds]
    const std::vector<double>& FrameTimes() const { return _frameTimes; }
    // What the scene and the interface sent to the GPU in each presented frame.
    const std::vector<DrawCounts>& SceneCounts() const { return _sceneCounts; }
    const std::vector<DrawCounts>& UiCounts() const { return _uiCounts; }
    // What the frame drawn last sent.
    const DrawCounts& LastSceneCounts() const { return _scene.Counts(); }
    const DrawCounts& LastUiCounts() const { return _ui.Counts(); }

  private:
    SdlWindow& _window;
    WindowRequests _requests;
    std::function<void()> _frameDrawn;
    std::vector<double> _frameTimes;
    std::vector<DrawCounts> _sceneCounts;
    std::vector<DrawCounts> _uiCounts;
    double _lastPresent = -1.0;
    platform::Engine* _engine = nullptr;
    GlSceneRenderer _scene;
    GlUiRenderer _ui;
};

}  // namespace window
