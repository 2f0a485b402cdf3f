#include "window/sdl_window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <glm/common.hpp>

#include "core/app_settings.h"
#include "input/input.h"
#include "window/display_scale.h"
#include "window/video_drivers.h"

namespace window {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw WindowError(what + ": " + SDL_GetError());
}

// The largest window of the asked shape that fits in `fraction` of the display. [Limit: 0..1]
constexpr float kDisplayFraction = 0.9f;

glm::ivec2 FittedSize(const WindowOptions& options) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {options.width, options.height};
    }
    const float scale = std::min({1.0f, kDisplayFraction * usable.w / options.width,
                                  kDisplayFraction * usable.h / options.height});
    return {std::max(1, static_cast<int>(options.width * scale)),
            std::max(1, static_cast<int>(options.height * scale))};
}

// Leaves SDL's Wayland driver out when no Wayland session can be reached, unless SDL_VIDEODRIVER
// names the drivers to try.
void SkipUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
        return;
    }
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        drivers.emplace_back(SDL_GetVideoDriver(i));
    }
    if (const auto hint = VideoDriverHint(drivers, CurrentWaylandEnvironment())) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, hint->c_str());
    }
}

glm::vec2 KeyJoystick() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    glm::vec2 axes{0.0f};
    axes.x += (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) ? 1.0f : 0.0f;
    axes.x -= (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]) ? 1.0f : 0.0f;
    axes.y += (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]) ? 1.0f : 0.0f;
    axes.y -= (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]) ? 1.0f : 0.0f;
    return axes;
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    SkipUnreachableWayland();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        Fail("cannot start the video system");
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (options.requireDisplay && SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
        (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw WindowError("no display found (only the '" + driver + "' video driver started)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // One contact, one finger: no mouse events made up from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const glm::ivec2 size =
        options.fitToDisplay ? FittedSize(options) : glm::ivec2(options.width, options.height);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        SDL_Quit();
        Fail("cannot open the window");
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        SDL_DestroyWindow(_window);
        SDL_Quit();
        Fail("cannot make an OpenGL ES 3.0 context");
    }
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    if (_framePending != nullptr) {
        glDeleteSync(static_cast<GLsync>(_framePending));
    }
    SDL_StopTextInput();
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

// ---- Events ----------------------------------------------------------------------------------

glm::vec2 SdlWindow::WindowSize() const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

glm::vec2 SdlWindow::ToScreen(int windowX, int windowY) const {
    return WindowToDisplay({static_cast<float>(windowX), static_cast<float>(windowY)}, WindowSize(),
                           DisplaySize());
}

glm::vec2 SdlWindow::DisplayToWindowPoint(glm::vec2 displayPoint) const {
    return DisplayToWindow(displayPoint, WindowSize(), DisplaySize());
}

void SdlWindow::PushMouse(MouseAction action, glm::vec2 displayPoint) {
    const glm::vec2 point = glm::round(DisplayToWindowPoint(displayPoint));
    SDL_Event event{};
    if (action == MouseAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(_window);
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = static_cast<Sint32>(point.x);
        event.motion.y = static_cast<Sint32>(point.y);
    } else {
        const bool press = action == MouseAction::Press;
        event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(_window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(point.x);
        event.button.y = static_cast<Sint32>(point.y);
    }
    if (SDL_PushEvent(&event) < 0) {
        Fail("cannot queue a mouse event");
    }
}

void SdlWindow::QueueEvent(const SDL_Event& event, platform::Input& input,
                           WindowRequests& requests) {
    const glm::vec2 display = DisplaySize();
    auto fingerPixel = [&](const SDL_TouchFingerEvent& finger) {
        return glm::vec2(finger.x * display.x, (1.0f - finger.y) * display.y);
    };
    auto fingerId = [](const SDL_TouchFingerEvent& finger) {
        return static_cast<int>(finger.fingerId % kMouseFingerId);
    };
    const bool madeUpTouch = (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                              event.type == SDL_FINGERUP) &&
                             event.tfinger.touchId == SDL_MOUSE_TOUCHID;
    if (madeUpTouch) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            requests.close = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            requests.background = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerDown(kMouseFingerId, ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0 &&
                event.motion.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerMove(kMouseFingerId, ToScreen(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerUp(kMouseFingerId, ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            input.QueuePointerDown(fingerId(event.tfinger), fingerPixel(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            input.QueuePointerMove(fingerId(event.tfinger), fingerPixel(event.tfinger));
            break;
        case SDL_FINGERUP:
            input.QueuePointerUp(fingerId(event.tfinger), fingerPixel(event.tfinger));
            break;
        case SDL_TEXTINPUT:
            input.QueueText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                input.QueueBackspace();
            } else if ((event.key.keysym.sym == SDLK_ESCAPE ||
                        event.key.keysym.sym == SDLK_AC_BACK) &&
                       event.key.repeat == 0) {
                requests.back = true;
            } else if (event.key.keysym.sym == SDLK_F2 && event.key.repeat == 0) {
                requests.toggleEditor = true;
            }
            break;
        default:
            break;
    }
}

WindowRequests SdlWindow::PollEvents(platform::Input& input) {
    WindowRequests requests;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        QueueEvent(event, input, requests);
    }
    requests.keyJoystick = KeyJoystick();
    return requests;
}

bool SdlWindow::WaitForForeground() {
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            return true;
        }
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
            return false;
        }
    }
    return false;
}

// ---- Frames ----------------------------------------------------------------------------------

glm::ivec2 SdlWindow::DrawableSize() const {
    int width = 1;
    int height = 1;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {std::max(1, width), std::max(1, height)};
}

float SdlWindow::UiScale() const {
    return UiScaleFor(DrawableSize());
}

glm::vec2 SdlWindow::DisplaySize() const {
    return glm::vec2(DrawableSize()) / UiScale();
}

void SdlWindow::ApplySettings(const platform::AppSettings& settings) {
    SDL_DisplayMode mode;
    const int displayRate =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const int target = settings.TargetFrameRate();
    const int interval = (target < 1 || target >= displayRate) ? 1 : 0;
    if (interval != _swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        _swapInterval = interval;
    }
    const int sleep = settings.ScreenSleepTimeout();
    if (sleep != _sleepTimeout) {
        if (sleep == platform::AppSettings::kSystemSetting) {
            SDL_EnableScreenSaver();
        } else {
            SDL_DisableScreenSaver();
        }
        _sleepTimeout = sleep;
    }
}

void SdlWindow::Present() {
    // Hands the frame's commands to the driver, and lets the driver run at most this frame
    // behind the next: a swap throttles so where it shows the frame, but the offscreen driver's
    // swap does nothing, and frames drawn faster than it runs them would pile up unrun with the
    // memory they hold.
    if (_framePending != nullptr) {
        glClientWaitSync(static_cast<GLsync>(_framePending), GL_SYNC_FLUSH_COMMANDS_BIT,
                         kFrameWaitLimit);
        glDeleteSync(static_cast<GLsync>(_framePending));
    }
    _framePending = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    SDL_GL_SwapWindow(_window);
}

std::vector<std::uint8_t> SdlWindow::ReadPixels() const {
    const glm::ivec2 size = DrawableSize();
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < size.y; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * row), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * (size.y - 1 - row)));
    }
    return topDown;
}

std::string SdlWindow::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

// ---- Time ------------------------------------------------------------------------------------

double SdlWindow::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::Sleep(double seconds) {
    if (seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
    }
}

}  // namespace window
