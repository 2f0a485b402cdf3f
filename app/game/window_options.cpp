#include "game/window_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "sim/scenario_runner.h"
#include "sim/sim_text.h"

namespace {

// The simulator's options the window takes as they are; --screen it takes as the window's size.
constexpr std::array<std::string_view, 7> kSimulatorOptions{
    "--seed", "--data-dir", "--content", "--scenario", "--autoplay", "--help", "-h"};

bool IsSimulatorOption(std::string_view word) {
    return std::find(kSimulatorOptions.begin(), kSimulatorOptions.end(), word) !=
           kSimulatorOptions.end();
}

}  // namespace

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
        } else if (word == "--record" || word == "--replay") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                throw SimulatorError(word + " expects a file name");
            }
            (word == "--record" ? options.record : options.replay) = arguments[++i];
        } else if (word == "--frame-times") {
            options.frameTimes = true;
        } else if (word == "--editor") {
            options.editor = true;
        } else if (word == "--screen" || IsSimulatorOption(word)) {
            options.exactSize = options.exactSize || word == "--screen";
            simulatorArguments.push_back(word);
            // The option's value goes with it, whatever it looks like.
            if (i + 1 < arguments.size() && word != "--help" && word != "-h") {
                simulatorArguments.push_back(arguments[++i]);
            }
        } else {
            throw SimulatorError("unknown option '" + word + "' (see --help)");
        }
    }
    options.game = ParseSimOptions(simulatorArguments);
    if (options.replay) {
        if (options.game.scenario || options.game.autoplay) {
            throw SimulatorError("--replay plays its recording: no --scenario or --autoplay");
        }
        options.game.scenario = options.replay->string();
    }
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
    std::vector<HelpRow> rows;
    for (HelpRow& row : SimOptionRows()) {
        const std::string_view name = std::string_view(row.words).substr(0, row.words.find(' '));
        if (IsSimulatorOption(name) && name != "--help") {
            rows.push_back(std::move(row));
        }
    }
    rows.insert(
        rows.end(),
        {{"--screen WxH",
          "window size in pixels, kept exactly, at least " + std::to_string(kMinScreenWidth) + "x" +
              std::to_string(kMinScreenHeight) + "\n(default 540x960, fitted to the display)"},
         {"--screenshot FILE",
          "save the last frame as PNG when the scenario or automatic play ends"},
         {"--screenshot-every SECONDS",
          "also save a frame every SECONDS of game time, as FILE-1.png, ..."},
         {"--frame-times", "print frame times and draw counts as one JSON line when the game ends"},
         {"--editor", "show the parameter editor for this run"},
         {"--record FILE", "write the session to FILE as a scenario that replays it"},
         {"--replay FILE", "show the recording FILE at its recorded pace"},
         {"--help", "print this text"}});
    return "usage: icefishing [options]\n" + FormatHelpRows(rows) +
           "keys: arrows or WASD walk, F2 shows or hides the parameter editor for this run,\n"
           "Escape (a phone's back key) closes its list, else opens or closes the pause panel.\n" +
           ScenarioCommandsHelp() +
           "In a window, scenario pixels are those of the 1080x1920 layout whatever its size.\n"
           "exit codes: 0 done, 2 bad option, content or scenario line, 3 no window could be\n"
           "opened, 1 anything else\n";
}
