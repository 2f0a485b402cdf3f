// The screen the game is shown on: its size in pixels, set by the window backend (or a headless
// script) and read by the user-interface layout, whose root rectangle is the whole display.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Display {
  public:
    // Size of a portrait phone screen, used until a backend reports the real one. [Units: pixels]
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    // ---- Size ----
    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    // Sets the size. [Units: pixels] [Limit: > 0 on both axes; other sizes are ignored, as a
    // minimised window may report 0 and the layout needs the last real size]
    void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            _width = width;
            _height = height;
        }
    }

  private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
};

}  // namespace platform
