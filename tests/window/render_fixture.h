// A game drawn for real for pixel tests: SDL's offscreen video driver (a real OpenGL ES context
// without a display, Mesa's software renderer), the game view, and a simulator on a fresh data
// folder. Frames run without drawing; a test draws when it reads the pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "sim/simulator.h"
#include "support/temp_folder.h"
#include "widgets/ui_rect.h"
#include "window/game_view.h"
#include "window/sdl_window.h"

// One drawn frame read back, addressed in display units (origin bottom-left) like the game.
class DrawnFrame {
  public:
    DrawnFrame(std::vector<std::uint8_t> rgba, glm::ivec2 size, float scale)
        : _rgba(std::move(rgba)), _size(size), _scale(scale) {}

    // The colour at a display point, each channel 0..1.
    glm::vec4 At(glm::vec2 displayPoint) const;
    // Pixels within `tolerance` (per channel, 0..1) of `color` inside `rect`.
    int CountNear(const platform::PixelRect& rect, glm::vec3 color, float tolerance) const;
    // Pixels of the whole frame where `other` (of the same size) differs by more than
    // `tolerance` in some channel (0..1).
    int CountDifferent(const DrawnFrame& other, float tolerance) const;
    // The same, counting only pixels outside `kept` (display units).
    int CountDifferentOutside(const DrawnFrame& other, const platform::PixelRect& kept,
                              float tolerance) const;

  private:
    std::vector<std::uint8_t> _rgba;
    glm::ivec2 _size;
    float _scale;  // drawing pixels per display unit
};

// A quiet lake: no spawned fish, and fish that stay where they are put.
inline constexpr const char* kQuietLake =
    "config fishCountInDivision 0 0 0\n"
    "config fishWanderDistance 0\n";

class RenderTest : public ::testing::Test {
  protected:
    // Window size: the reference screen at a quarter, so that a frame draws fast. [Units: pixels]
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override;

    // Runs scenario lines (simulator commands); fails the test on an error.
    void Run(const std::string& lines);
    // Draws the current state and reads it back.
    DrawnFrame Draw();
    // Draws and presents `count` frames of the current state, as the game's frames do.
    void Present(int count);
    // Where a world point shows, in display units.
    glm::vec2 OnScreen(glm::vec3 world);
    // The screen rectangle of the first object named `name` with a rectangle.
    platform::PixelRect RectOf(const std::string& name);
    // Stops the falling snow (its flakes move between frames a test compares) and clears it.
    void StopTheSnow();

    Simulator& sim() { return *_sim; }
    // What the interface sent to the GPU in the frame drawn last.
    const window::DrawCounts& LastUiCounts() const { return _view->LastUiCounts(); }

  private:
    TempFolder _data;
    std::unique_ptr<window::SdlWindow> _window;
    std::unique_ptr<window::GameView> _view;
    std::unique_ptr<Simulator> _sim;
};
