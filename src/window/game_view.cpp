/*
 * Runs the engine's frames through the window: ApplyInput hands over events and gathers requests
 * until TakeRequests collects them, and Render draws, records counts and times, and presents.
 * Attach has to come before ApplyInput and UpdateDisplay, which go through the engine pointer;
 * DrawFrame without an engine just clears to black.
 */
#include "window/game_view.h"

#include <utility>

#include <GLES3/gl3.h>
#include <glm/common.hpp>

#include "engine/engine.h"
#include "window/png_file.h"

namespace window {

GameView::GameView(SdlWindow& window, SpriteLooks looks) : _window(window), _ui(std::move(looks)) {}

void GameView::Attach(platform::Engine& engine, bool everyFrame) {
    _engine = &engine;
    if (everyFrame) {
        engine.AddService(*this);
    }
    UpdateDisplay();
}

void GameView::UpdateDisplay() {
    const glm::vec2 size = glm::round(_window.DisplaySize());
    _engine->GetDisplay().SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void GameView::ApplyInput() {
    const WindowRequests requests = _window.PollEvents(_engine->GetInput());
    // Several input phases may pass between two TakeRequests calls, so one-off requests are or-ed
    // to survive until taken. keyJoystick is a state, so the newest value replaces the old.
    _requests.close = _requests.close || requests.close;
    _requests.back = _requests.back || requests.back;
    _requests.toggleEditor = _requests.toggleEditor || requests.toggleEditor;
    _requests.background = _requests.background || requests.background;
    _requests.keyJoystick = requests.keyJoystick;
}

WindowRequests GameView::TakeRequests() {
    return std::exchange(_requests, WindowRequests{});
}

void GameView::DrawFrame() {
    const glm::ivec2 size = _window.DrawableSize();
    glViewport(0, 0, size.x, size.y);
    if (_engine == nullptr) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    _scene.Draw(_engine->GetScene(), _engine->Shaders(), _engine->Clock().UnscaledTime());
    _ui.Draw(_engine->GetScene(), _engine->GetDisplay().Size());
}

void GameView::Render() {
    DrawFrame();
    _sceneCounts.push_back(_scene.Counts());
    _uiCounts.push_back(_ui.Counts());
    // Runs before Present, so that the hook can still read the drawn frame back with
    // SaveDrawnFrame.
    if (_frameDrawn) {
        _frameDrawn();
    }
    _window.Present();
    const double now = SdlWindow::Now();
    // The first present has no predecessor, so _frameTimes stays one entry shorter than the count
    // lists.
    if (_lastPresent >= 0.0) {
        _frameTimes.push_back(now - _lastPresent);
    }
    _lastPresent = now;
}

void GameView::SaveScreenshot(const std::filesystem::path& file) {
    DrawFrame();
    SaveDrawnFrame(file);
}

void GameView::SaveDrawnFrame(const std::filesystem::path& file) {
    const glm::ivec2 size = _window.DrawableSize();
    WritePng(file, size.x, size.y, _window.ReadPixels());
}

}  // namespace window
