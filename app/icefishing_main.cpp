// The game in a window. Without a display it says so and exits with 3, so that a launcher can
// fall back to the headless simulator.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "game/window_game.h"
#include "sim/scenario_runner.h"
#include "window/sdl_window.h"

namespace {

// Exit code when no window can be opened (no display). [Value: distinct from the simulator's]
constexpr int kExitNoWindow = 3;

}  // namespace

int main(int argc, char** argv) {
    try {
        const WindowGameOptions options =
            ParseWindowGameOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.game.help) {
            std::cout << WindowGameUsage();
            return kExitDone;
        }
        return RunWindowGame(options, std::cout, std::cerr);
    } catch (const window::WindowError& error) {
        std::cerr << "icefishing: no window (" << error.what() << ")" << std::endl;
        return kExitNoWindow;
    } catch (const SimulatorError& error) {
        std::cerr << "icefishing: " << error.what() << std::endl;
        return kExitBadInput;
    } catch (const platform::ContentError& error) {
        std::cerr << "icefishing: " << error.what() << std::endl;
        return kExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "icefishing: " << error.what() << std::endl;
        return kExitFailure;
    }
}
