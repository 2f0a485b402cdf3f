#include "game/window_options.h"

#include "sim/sim_text.h"

WindowGameOptions ParseWindowGameOptions(const std::vector<std::string>& arguments) {
    WindowGameOptions options;
    std::vector<std::string> simulatorArguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--screenshot") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                throw SimulatorError("--screenshot expects a file name");
            }
            options.screenshot = arguments[++i];
        } else if (word == "--screenshot-every") {
            const auto seconds =
                i + 1 < arguments.size() ? ParseFiniteFloat(arguments[i + 1]) : std::nullopt;
            if (!seconds || *seconds <= 0.0f) {
                throw SimulatorError("--screenshot-every expects a number of seconds > 0");
            }
            options.screenshotEvery = *seconds;
            ++i;
        } else if (word == "--frame-times") {
            options.frameTimes = true;
        } else if (word == "--editor") {
            options.editor = true;
        } else {
            options.exactSize = options.exactSize || word == "--screen";
            simulatorArguments.push_back(word);
        }
    }
    options.game = ParseSimOptions(simulatorArguments);
    if (options.screenshotEvery && !options.screenshot) {
        throw SimulatorError("--screenshot-every needs --screenshot FILE to name the frames");
    }
    if (!options.exactSize) {
        options.game.screenWidth = kDefaultWindowWidth;
        options.game.screenHeight = kDefaultWindowHeight;
    }
    return options;
}

std::string WindowGameUsage() {
    return "usage: icefishing [options]\n"
           "  --screenshot FILE  save the last frame as PNG when the scenario or autoplay ends\n"
           "  --screenshot-every SECONDS\n"
           "                     also save a frame every SECONDS of game time, as FILE-1.png, ...\n"
           "  --frame-times      print the median and worst frame time when the game ends\n"
           "  --editor           show the parameter editor (F2 toggles it while playing)\n"
           "  --screen WxH       window size in pixels, kept exactly (default 540x960, fitted "
           "to the display)\n"
           "Keys: arrows or WASD walk, Escape closes the editor, F2 toggles it.\n"
           "Simulator options that apply here too:\n" +
           SimUsage();
}
