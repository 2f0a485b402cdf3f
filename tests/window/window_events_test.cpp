// The window's events as the engine's fingers: touches at their place over the window, the
// mouse as its own finger, and nothing twice for one contact (SDL's made-up mouse events from
// touches and touches from the mouse are dropped). Events are put on SDL's queue by hand, in a
// window of SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "window/sdl_window.h"

namespace {

using window::SdlWindow;

// What the engine's touch facade reported for one finger.
struct Seen {
    // Declared unscoped inside the struct, so the tests can write Seen::Down without naming the
    // enum.
    enum Kind { Down, Update, Up } kind;
    int finger;
    glm::vec2 at;
};

// A test pushes SDL events, calls Frame() and reads what the three touch handlers recorded. Tests
// about going back or to the background call the window's PollEvents directly, because those
// requests come in its return value and not through the fingers.
class WindowEventsTest : public ::testing::Test {
  protected:
    // The window is a quarter of the 1080 x 1920 layout. [Units: window pixels]
    static constexpr int kWidth = 270;
    // Both sides are a quarter of the layout, so one window pixel is four display units and the
    // expected positions come out as whole numbers.
    static constexpr int kHeight = 480;

    void SetUp() override {
        // Set before the window is made, because SDL reads this variable when its video part
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.fitToDisplay = false;
        _window = std::make_unique<SdlWindow>(options);
        // Making a window can queue events of its own; they are dropped so that the first Frame()
        // sees just what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        _engine.GetDisplay().SetSize(1080, 1920);
        platform::TouchInput& touch = _engine.GetInput().Touch();
        _down = touch.OnFingerDown.Connect([this](const platform::Finger& f) {
            _seen.push_back({Seen::Down, f.index, f.screenPosition});
        });
        _update = touch.OnFingerUpdate.Connect([this](const platform::Finger& f) {
            _seen.push_back({Seen::Update, f.index, f.screenPosition});
        });
        _up = touch.OnFingerUp.Connect([this](const platform::Finger& f) {
            _seen.push_back({Seen::Up, f.index, f.screenPosition});
        });
    }

    // Polls the queued events into the engine and runs a frame; what the fingers did in it.
    std::vector<Seen> Frame() {
        // Emptied first, so that the result holds this frame's reports alone and a test can treat
        // an empty list as "nothing happened".
        _seen.clear();
        // Polled before the frame runs, so that events pushed just before the call are reported in
        // its result.
        _window->PollEvents(_engine.GetInput());
        _engine.Frame(1.0f / 60.0f);
        return _seen;
    }

    // SDL copies the event into its queue, so a local one will do. A failed assertion returns from
    // this helper only; the calling test runs on.
    static void Push(SDL_Event event) { ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError(); }

    // SDL gives a touch's x and y as shares of the window from 0 to 1, measured from the top left,
    // not as pixels.
    static SDL_Event Touch(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event Button(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        // Derived from the type, so that a press or release can't carry a contradicting state.
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // Members are destroyed in reverse order: the connections go first, then the list their
    // handlers write to, then the engine and last the window.
    std::unique_ptr<SdlWindow> _window;
    platform::Engine _engine;
    std::vector<Seen> _seen;
    platform::Connection _down;
    platform::Connection _update;
    platform::Connection _up;
};

// Checks the first report only, so later ones in the same frame are ignored. The emptiness check
// must come first, as front() on an empty vector is undefined.
void ExpectFinger(const std::vector<Seen>& seen, Seen::Kind kind, int finger, glm::vec2 at) {
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().kind, kind);
    EXPECT_EQ(seen.front().finger, finger);
    EXPECT_NEAR(seen.front().at.x, at.x, 0.01f);
    EXPECT_NEAR(seen.front().at.y, at.y, 0.01f);
}

// Positions are expected in display units with y from the bottom. The touch at (0.25, 0.75) lands
// at 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480; the mouse at pixel (135, 240) lands at 135 * 4
// = 540 and (480 - 240) * 4 = 960.
TEST_F(WindowEventsTest, EachContactBecomesOneFingerAtItsPlace) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<Seen> down;  // the finger that goes down, if any
    };
    const int mouse = SdlWindow::kMouseFingerId;
    const Case cases[] = {
        {"a touch, at its share of the window (y from the top)",
         Touch(SDL_FINGERDOWN, 7, 3, 0.25f, 0.75f), Seen{Seen::Down, 3, {270, 480}}},
        {"the left mouse button, at its window point",
         Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 135, 240),
         Seen{Seen::Down, mouse, {540, 960}}},
        {"a mouse press SDL made up from a touch",
         Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 10, 10), std::nullopt},
        {"a touch SDL made up from the mouse",
         Touch(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f), std::nullopt},
        {"the right mouse button", Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 10, 10),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Push(c.event);
        const std::vector<Seen> seen = Frame();
        // A dropped event must cause no report of any kind, and as no finger went down there is
        // nothing to lift.
        if (!c.down) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ExpectFinger(seen, Seen::Down, c.down->finger, c.down->at);
        // Lift it again so that the next case starts with no finger down.
        const SDL_Event lift =
            c.event.type == SDL_FINGERDOWN
                ? Touch(SDL_FINGERUP, c.event.tfinger.touchId, c.event.tfinger.fingerId, 0.0f, 0.0f)
                : Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 0, 0);
        Push(lift);
        // Run only to process the lift; its reports are cleared by the next Frame().
        Frame();
    }
}

TEST_F(WindowEventsTest, TouchAndTheMouseAtOnceAreTwoFingers) {
    Push(Touch(SDL_FINGERDOWN, 7, 2, 0.5f, 0.5f));
    Push(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 27, 48));
    const std::vector<Seen> seen = Frame();
    int downs = 0;
    // Only the downs are counted, so other reports in the same frame don't upset the result.
    for (const Seen& s : seen) {
        downs += s.kind == Seen::Down ? 1 : 0;
    }
    EXPECT_EQ(downs, 2);
}

TEST_F(WindowEventsTest, ATouchMovesAndLifts) {
    Push(Touch(SDL_FINGERDOWN, 7, 4, 0.1f, 0.9f));
    // The press gets a frame of its own, so that the first report of the next one is the move.
    Frame();
    Push(Touch(SDL_FINGERMOTION, 7, 4, 0.5f, 0.5f));
    ExpectFinger(Frame(), Seen::Update, 4, {540, 960});
    Push(Touch(SDL_FINGERUP, 7, 4, 0.75f, 0.25f));
    const std::vector<Seen> lifted = Frame();
    ASSERT_EQ(lifted.size(), 2u) << "its last update, then the lift";
    EXPECT_EQ(lifted.back().kind, Seen::Up);
    // Lifted at (0.75, 0.25): 0.75 * 1080 = 810 and (1 - 0.25) * 1920 = 1440.
    EXPECT_NEAR(lifted.back().at.x, 810.0f, 0.01f);
    EXPECT_NEAR(lifted.back().at.y, 1440.0f, 0.01f);
}

// PushMouse takes display units, and the finger must come back at the same place. The points used
// fall on whole window pixels: (300, 400) is pixel 300 / 4 = 75 across and (1920 - 400) / 4 = 380
// down, so nothing is lost to rounding.
TEST_F(WindowEventsTest, PushedMouseEventsComeBackAsTheMouseFinger) {
    const int mouse = SdlWindow::kMouseFingerId;
    _window->PushMouse(window::MouseAction::Press, {540, 960});
    ExpectFinger(Frame(), Seen::Down, mouse, {540, 960});
    _window->PushMouse(window::MouseAction::Move, {300, 400});
    ExpectFinger(Frame(), Seen::Update, mouse, {300, 400});
    _window->PushMouse(window::MouseAction::Release, {300, 400});
    const std::vector<Seen> lifted = Frame();
    ASSERT_FALSE(lifted.empty());
    EXPECT_EQ(lifted.back().kind, Seen::Up);
    // A move with no button down is no finger at all.
    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    hover.motion.x = 100;
    hover.motion.y = 100;
    Push(hover);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowEventsTest, EscapeAndThePhonesBackKeyAskToGoBackOncePerPress) {
    const struct {
        SDL_Keycode key;
        Uint8 repeat;
        bool back;
    } cases[] = {{SDLK_ESCAPE, 0, true},
                 {SDLK_AC_BACK, 0, true},
                 {SDLK_ESCAPE, 1, false},  // the key held: one press, one request
                 {SDLK_AC_BACK, 1, false},
                 {SDLK_F2, 0, false}};
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.key;
        event.key.repeat = c.repeat;
        Push(event);
        EXPECT_EQ(_window->PollEvents(_engine.GetInput()).back, c.back)
            << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
    }
}

// A first poll reports the background and a second no longer does. WaitForForeground then returns
// true when the app comes back and false when a quit ends the wait.
TEST_F(WindowEventsTest, GoingToTheBackgroundWaitsForTheForegroundOrAQuit) {
    SDL_Event event{};
    event.type = SDL_APP_DIDENTERBACKGROUND;
    Push(event);
    EXPECT_TRUE(_window->PollEvents(_engine.GetInput()).background);
    EXPECT_FALSE(_window->PollEvents(_engine.GetInput()).background) << "reported once";
    const struct {
        Uint32 ending;
        bool back;
    } cases[] = {{SDL_APP_DIDENTERFOREGROUND, true}, {SDL_QUIT, false}};
    for (const auto& wait : cases) {
        // Events while in the background are passed over until the one that ends the wait.
        event.type = SDL_APP_WILLENTERFOREGROUND;
        // Both events are queued before the wait begins, since this thread can push nothing while
        // it is inside the call.
        Push(event);
        event.type = wait.ending;
        Push(event);
        EXPECT_EQ(_window->WaitForForeground(), wait.back) << wait.ending;
    }
}

}  // namespace
