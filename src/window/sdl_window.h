// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its events turned into the
// engine's input (the mouse as one finger, touches as fingers, typed text), vsync and the
// screen-sleep setting, presenting frames and reading back the last one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace platform {
class AppSettings;
class Input;
}  // namespace platform

namespace window {

// The window or its context could not be made; the message says what SDL answered.
class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Ice fishing";
    // Size of the window before it is scaled to fit the display. [Units: pixels; Limit: >= 1]
    int width = 540;
    int height = 960;
    // Shrink the window to fit the display (interactive play); scripted runs keep the size.
    bool fitToDisplay = true;
    // Refuse SDL's fallback to a driver that shows nothing (offscreen, dummy) when no display is
    // found, unless SDL_VIDEODRIVER asks for it: a player would see no window.
    bool requireDisplay = true;
};

// What the player asked of the game through the keyboard and the window in the events of a frame.
struct WindowRequests {
    bool close = false;           // the window was closed
    bool back = false;            // Escape or a phone's back key
    bool toggleEditor = false;    // F2
    bool background = false;      // the app is going to the background (a phone's pause)
    glm::vec2 keyJoystick{0.0f};  // arrow keys or WASD held, each axis -1..1
};

// What a pushed mouse event does with the left button.
enum class MouseAction { Press, Move, Release };

class SdlWindow {
  public:
    // Finger id the mouse uses in the engine's input (touch fingers use small ids).
    static constexpr int kMouseFingerId = 1000;

    // Opens the window and its ES 3.0 context. Throws WindowError.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // ---- Events ----
    // Queues the pending events into `input` and returns what the keyboard and window asked.
    // Touches are fingers (their position over the window); the mouse is finger kMouseFingerId
    // while the left button is down. Mouse events SDL makes up from touches, and touches it makes
    // up from the mouse, are dropped, so that one contact never counts twice.
    WindowRequests PollEvents(platform::Input& input);
    // Waits, running no frames, until the app is back in the foreground (true) or asked to quit
    // (false).
    bool WaitForForeground();
    // Puts a left-button mouse event at `displayPoint` on SDL's event queue, as the mouse itself
    // would: scripted runs drive the game through the same path as a player's mouse.
    void PushMouse(MouseAction action, glm::vec2 displayPoint);
    // A display point (origin bottom-left) as a point of the window (pixels from the top-left).
    glm::vec2 DisplayToWindowPoint(glm::vec2 displayPoint) const;

    // ---- Frames ----
    // Size of the drawing surface. [Units: pixels]
    glm::ivec2 DrawableSize() const;
    // Drawing pixels per display unit: the interface is laid out on a 1080 x 1920 reference
    // screen, scaled to fit the window whole (the display's shorter side fills).
    float UiScale() const;
    // The drawing surface in display units: what the engine's display and input use.
    glm::vec2 DisplaySize() const;
    // Vsync on when the target rate is the default or at least the display's; the screen may
    // sleep only when the game leaves it to the system.
    void ApplySettings(const platform::AppSettings& settings);
    // Shows the frame drawn, after handing its commands to the driver and waiting for the frame
    // before to have run (with every video driver, so that frames never queue up unrun).
    void Present();
    // The pixels drawn so far in the back buffer, RGBA, rows from top to bottom.
    std::vector<std::uint8_t> ReadPixels() const;

    // The video driver SDL runs on ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;

    // ---- Time ----
    // Seconds on a steady clock.
    static double Now();
    static void Sleep(double seconds);

  private:
    void QueueEvent(const SDL_Event& event, platform::Input& input, WindowRequests& requests);
    glm::vec2 ToScreen(int windowX, int windowY) const;
    glm::vec2 WindowSize() const;

    // Longest wait in Present for the frame before to have run. [Units: nanoseconds]
    static constexpr std::uint64_t kFrameWaitLimit = 1'000'000'000;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    void* _framePending = nullptr;  // fence after the frame presented last, until it has run
    int _swapInterval = -2;         // last interval set; -2 before the first
    int _sleepTimeout = -2;         // last screen-sleep setting applied
};

}  // namespace window
