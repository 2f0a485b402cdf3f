// The game in a real X window driven by real X pointer events (xdotool, under Xvfb): dragging on
// the joystick walks the character and releasing stops it; a click on the spot button starts
// cutting, a loop dragged on the ice cuts a hole, and clicks fill the catch gauge until the fish
// is landed. Each pointer event is waited for until the game has seen it, so a busy machine only
// makes the test slower.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "ice_cutting/ice_cutter.h"
#include "player/catching_fish_progress_bar.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "render_model/camera.h"
#include "sim/scenario_runner.h"
#include "sim/scene_lookup.h"
#include "sim/simulator.h"
#include "support/temp_folder.h"
#include "ui/virtual_joystick.h"
#include "window/game_view.h"
#include "window/sdl_window.h"

extern char** environ;

namespace {

// Longest wait for the game to see one pointer event. [Units: seconds of wall time]
constexpr double kEventTimeout = 15.0;

// Runs xdotool with `arguments` (no shell); true when it succeeded.
bool RunXdotool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = "xdotool";
    argv.push_back(program.data());
    std::vector<std::string> words = arguments;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class XMouseTest : public ::testing::Test {
  protected:
    // The window is a quarter of the 1080 x 1920 layout. [Units: window pixels]
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display (ctest runs it under xvfb-run)";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        window::WindowOptions options;
        options.title = "Ice fishing mouse test " + std::to_string(getpid());
        options.width = kWidth;
        options.height = kHeight;
        options.fitToDisplay = false;
        _title = options.title;
        _window = std::make_unique<window::SdlWindow>(options);
        ASSERT_EQ(_window->VideoDriver(), "x11");
        _view = std::make_unique<window::GameView>(*_window);
        SimOptions simOptions;
        simOptions.dataDir = _data.Path();
        _sim = std::make_unique<Simulator>(simOptions);
        _sim->OnEngineMade([this](platform::Engine& engine) { _view->Attach(engine); });
    }

    void Run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out;
        std::ostringstream errors;
        ASSERT_EQ(RunScenario(*_sim, in, out, errors), kExitDone) << errors.str();
    }

    // Runs frames until `done` holds; false after kEventTimeout of wall time.
    template <class Predicate>
    bool FramesUntil(Predicate done) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kEventTimeout);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            _sim->Frames(1);
        }
        return true;
    }

    // ---- The X pointer ---- (display points, origin bottom-left, as the game reads them)

    // Runs xdotool on the test's window once it is shown; `%1` in `commands` is the window.
    void Xdotool(const std::vector<std::string>& commands) {
        std::vector<std::string> arguments{"search", "--sync", "--onlyvisible", "--name", _title};
        arguments.insert(arguments.end(), commands.begin(), commands.end());
        ASSERT_TRUE(RunXdotool(arguments)) << "xdotool failed";
    }
    std::vector<std::string> MoveTo(glm::vec2 point) {
        const glm::vec2 at = glm::round(_window->DisplayToWindowPoint(point));
        return {"mousemove", "--window", "%1", std::to_string(static_cast<int>(at.x)),
                std::to_string(static_cast<int>(at.y))};
    }
    bool PointerAt(glm::vec2 point) {
        const platform::Input& input = _sim->GetEngine().GetInput();
        // One window pixel is four display units.
        return input.PointerHeld() && glm::distance(input.PointerPosition(), point) < 4.5f;
    }
    void Press(glm::vec2 point) {
        std::vector<std::string> commands = MoveTo(point);
        commands.insert(commands.end(), {"mousedown", "1"});
        Xdotool(commands);
        ASSERT_TRUE(FramesUntil([&] { return PointerAt(point); })) << "press not seen";
    }
    void DragTo(glm::vec2 point) {
        Xdotool(MoveTo(point));
        ASSERT_TRUE(FramesUntil([&] { return PointerAt(point); })) << "drag not seen";
    }
    void Release() {
        Xdotool({"mouseup", "1"});
        ASSERT_TRUE(FramesUntil([&] { return !_sim->GetEngine().GetInput().PointerHeld(); }))
            << "release not seen";
    }
    void Click(glm::vec2 point) {
        ASSERT_NO_FATAL_FAILURE(Press(point));
        ASSERT_NO_FATAL_FAILURE(Release());
        _sim->Frames(1);
    }
    glm::vec2 CentreOf(const char* widget) {
        const auto centre = _sim->WidgetCentre(widget);
        EXPECT_TRUE(centre.has_value()) << "no active widget " << widget;
        return centre.value_or(glm::vec2(0.0f));
    }
    glm::vec3 Character() {
        return FindAnyComponent<PlayerController>(_sim->GetEngine().GetScene())
            ->transform()
            .Position();
    }
    // Starts the game and clicks the objective bubble and the tutorial away.
    void StartAndDismiss(const std::string& setup) {
        ASSERT_NO_FATAL_FAILURE(Run(setup + "start\n"));
        const glm::vec2 middle{540.0f, 960.0f};
        ASSERT_NO_FATAL_FAILURE(Click(middle));
        ASSERT_NO_FATAL_FAILURE(Click(middle));
    }

    Simulator& sim() { return *_sim; }

  private:
    TempFolder _data;
    std::string _title;
    std::unique_ptr<window::SdlWindow> _window;
    std::unique_ptr<window::GameView> _view;
    std::unique_ptr<Simulator> _sim;
};

TEST_F(XMouseTest, DraggingTheJoystickWalksAndReleasingStops) {
    ASSERT_NO_FATAL_FAILURE(StartAndDismiss(""));
    const glm::vec2 centre = CentreOf("Joystick");
    const auto* joystick = FindAnyComponent<VirtualJoystick>(sim().GetEngine().GetScene());
    ASSERT_NE(joystick, nullptr);

    const glm::vec3 before = Character();
    ASSERT_NO_FATAL_FAILURE(Press(centre));
    ASSERT_NO_FATAL_FAILURE(DragTo(centre + glm::vec2(0.0f, 170.0f)));  // 0.8 of its radius up
    EXPECT_GT(joystick->Axes().y, 0.7f);
    EXPECT_NEAR(joystick->Axes().x, 0.0f, 0.05f);
    Run("wait 1.5\n");
    const glm::vec3 walked = Character();
    EXPECT_GT(glm::distance(walked, before), 1.0f) << "the character walked while held";

    ASSERT_NO_FATAL_FAILURE(Release());
    EXPECT_EQ(joystick->Axes(), glm::vec2(0.0f)) << "the stick returns to the middle";
    Run("wait 1\n");
    const glm::vec3 settled = Character();
    Run("wait 1\n");
    EXPECT_LT(glm::distance(Character(), settled), 0.02f) << "the character stopped";
}

TEST_F(XMouseTest, ClickCutLoopAndClicksLandTheFish) {
    ASSERT_NO_FATAL_FAILURE(
        StartAndDismiss("config fishCountInDivision 0 0 0\nconfig fishWanderDistance 0\n"));
    Run("fish Blue Small 0 3\nwait 1.5\n");

    ASSERT_NO_FATAL_FAILURE(Click(CentreOf("IceCuttingButton")));
    ASSERT_TRUE(FramesUntil([&] {
        const auto* cutter = FindAnyComponent<IceCutter>(sim().GetEngine().GetScene());
        return cutter != nullptr && cutter->gameObject().ActiveInHierarchy();
    })) << "the click started cutting";
    Run("wait 1.2\n");  // the camera's blend to the cutting view

    // A loop of 24 points around the fish, dragged one point at a time.
    const platform::Camera* camera = platform::Camera::Main(sim().GetEngine().GetScene());
    ASSERT_NE(camera, nullptr);
    std::vector<glm::vec2> loop;
    for (int i = 0; i < 24; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 24.0f;
        const glm::vec3 world{0.8f * std::cos(angle), 0.0f, 3.0f + 0.8f * std::sin(angle)};
        loop.emplace_back(camera->WorldToScreenPoint(world));
    }
    ASSERT_NO_FATAL_FAILURE(Press(loop.front()));
    for (std::size_t i = 1; i < loop.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(DragTo(loop[i]));
    }
    ASSERT_NO_FATAL_FAILURE(DragTo(loop.front()));
    ASSERT_NO_FATAL_FAILURE(Release());
    ASSERT_TRUE(FramesUntil([] { return PlayerFishing::Instance().IsFishing(); }))
        << "the loop cut a hole and fishing began";

    int filled = 0;
    const platform::Connection onFilled =
        CatchingFishProgressBar::OnFilled.Connect([&] { ++filled; });
    const auto* bar = FindAnyComponent<CatchingFishProgressBar>(sim().GetEngine().GetScene());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return bar->gameObject().ActiveInHierarchy(); })) << "a fish bit";
    const glm::vec2 middle{540.0f, 960.0f};
    const float startFill = bar->fill->FillAmount();
    ASSERT_NO_FATAL_FAILURE(Click(middle));
    EXPECT_GT(bar->fill->FillAmount(), startFill) << "one click fills the gauge";
    for (int click = 0; click < 40 && filled == 0; ++click) {
        ASSERT_NO_FATAL_FAILURE(Click(middle));
    }
    EXPECT_EQ(filled, 1) << "the clicks filled the gauge and landed the fish";
}

}  // namespace
