// Scripted runs in the window go through the mouse: a held joystick becomes the mouse pressed on
// the joystick and dragged to the axes' offset, released when the axes return to 0 or while the
// script presses elsewhere (there is one mouse). Runs in a window of SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "game/mouse_route.h"
#include "sim/scenario_runner.h"
#include "sim/scene_lookup.h"
#include "sim/simulator.h"
#include "support/temp_folder.h"
#include "ui/virtual_joystick.h"
#include "window/game_view.h"
#include "window/sdl_window.h"

namespace {

// Owns a whole game in a small window, with the scenario's input routed through the mouse.
// Successive Run calls continue the same game, so a joystick held in one script is still held in
// the next.
class MouseRouteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the window is made, since SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window::WindowOptions options;
        options.width = 270;  // a quarter of the layout [Units: window pixels]
        options.height = 480;
        // Keeps the size exactly 270x480, on which the pixel tolerances below depend.
        options.fitToDisplay = false;
        _window = std::make_unique<window::SdlWindow>(options);
        _view = std::make_unique<window::GameView>(*_window);
        SimOptions simOptions;
        simOptions.dataDir = _data.Path();
        _sim = std::make_unique<Simulator>(simOptions);
        _sim->OnEngineMade([this](platform::Engine& engine) { _view->Attach(engine); });
        _mouse = std::make_unique<MouseRoute>(*_window, *_sim);
        _sim->RouteInput(_mouse.get());
        Run("start\ntap 540 960\ntap 540 960\n");
    }
    // The simulator holds a plain pointer to the route, and _mouse is destroyed before _sim, so
    // the route is taken away while both still exist.
    void TearDown() override { _sim->RouteInput(nullptr); }

    void Run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out;
        std::ostringstream errors;
        ASSERT_EQ(RunScenario(*_sim, in, out, errors), kExitDone) << errors.str();
    }
    glm::vec2 Stick() {
        return FindAnyComponent<VirtualJoystick>(_sim->GetEngine().GetScene())->Axes();
    }
    // Reads the engine's own input, so it shows what reached the game through the window and not
    // merely what the script asked for.
    bool MouseDown() { return _sim->GetEngine().GetInput().PointerHeld(); }
    glm::vec2 MouseAt() { return _sim->GetEngine().GetInput().PointerPosition(); }

  private:
    // Members are destroyed in reverse order: the route goes before the simulator and window it
    // refers to, and the data folder outlasts them all.
    TempFolder _data;
    std::unique_ptr<window::SdlWindow> _window;
    std::unique_ptr<window::GameView> _view;
    std::unique_ptr<Simulator> _sim;
    std::unique_ptr<MouseRoute> _mouse;
};

TEST_F(MouseRouteTest, AHeldJoystickIsTheMouseDraggingItUntilTheAxesReturnToZero) {
    Run("joystick 0.5 -0.5\nframes 2\n");
    EXPECT_TRUE(MouseDown());
    // The mouse lands on whole window pixels, so the axes come back only approximately.
    EXPECT_NEAR(Stick().x, 0.5f, 0.03f);
    EXPECT_NEAR(Stick().y, -0.5f, 0.03f);

    Run("joystick -1 0\nframes 2\n");
    EXPECT_NEAR(Stick().x, -1.0f, 0.03f) << "the drag follows the new axes";

    Run("joystick 0 0\nframes 2\n");
    EXPECT_FALSE(MouseDown());
    EXPECT_EQ(Stick(), glm::vec2(0.0f));
}

TEST_F(MouseRouteTest, APressElsewhereLetsGoOfTheJoystickUntilItsRelease) {
    Run("joystick 0 1\nframes 2\n");
    ASSERT_GT(Stick().y, 0.9f);
    // The joystick is never set back to 0 here; its axes stay wanted while the press borrows the
    // mouse.
    Run("press 540 1500\n");
    EXPECT_EQ(Stick(), glm::vec2(0.0f)) << "one mouse cannot hold both";
    EXPECT_TRUE(MouseDown());
    // 540 / 4 = 135 and (1920 - 1500) / 4 = 105 in the window; 4.5 allows one pixel of rounding.
    EXPECT_NEAR(MouseAt().x, 540.0f, 4.5f) << "one window pixel is four display units";
    EXPECT_NEAR(MouseAt().y, 1500.0f, 4.5f);
    Run("frames 3\n");
    EXPECT_EQ(Stick(), glm::vec2(0.0f)) << "the joystick waits while the mouse is held";
    // The extra frame gives the route time to press the joystick again.
    Run("release 540 1500\nframes 1\n");
    EXPECT_GT(Stick().y, 0.9f) << "the still-held joystick takes the free mouse again";
}

}  // namespace
