/*
 * Reads the command line into a SimOptions and builds the usage text. ParseSimOptions goes through
 * the arguments once from left to right, and an option with a value fetches it through ValueOf,
 * which moves the shared index on. Values are checked as they are read; rules between options are
 * checked after the loop, so the order in which they were given does not matter. The first problem
 * found throws SimulatorError.
 */
#include "sim_options.h"

#include <charconv>
#include <limits>

#include "content/invariant_number.h"
#include "player_model.h"
#include "scenario_runner.h"
#include "sim_text.h"

namespace {

// The value after option `name`; throws when there is none.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& index,
                           const std::string& name) {
    // Only the presence of a next argument is checked, not its look: in "--seed --dt" the word
    // --dt becomes the seed's text and then fails as a number.
    if (index + 1 >= arguments.size()) {
        throw SimulatorError("option " + name + " expects a value");
    }
    // Steps the caller's index onto the value, so the loop's own ++i goes on to the next option
    // and does not read the value as one.
    return arguments[++index];
}

void ParseScreen(const std::string& text, SimOptions& options) {
    const auto cross = text.find('x');
    // "1080x1920" splits at the first x into 1080 and 1920. Without an x both sides stay empty;
    // otherwise npos + 1 would wrap to 0 and the whole text would be read as the height.
    const auto width =
        cross == std::string::npos ? std::nullopt : platform::ParseInt(text.substr(0, cross));
    const auto height =
        cross == std::string::npos ? std::nullopt : platform::ParseInt(text.substr(cross + 1));
    // The empty cases are tested first because the comparisons dereference the values. The options
    // are written only once both numbers have passed.
    if (!width || !height || *width < kMinScreenWidth || *height < kMinScreenHeight) {
        throw SimulatorError("option --screen expects WIDTHxHEIGHT in pixels, at least " +
                             std::to_string(kMinScreenWidth) + "x" +
                             std::to_string(kMinScreenHeight) + ", such as 1080x1920, not '" +
                             text + "'");
    }
    options.screenWidth = *width;
    options.screenHeight = *height;
}

}  // namespace

SimOptions ParseSimOptions(const std::vector<std::string>& arguments) {
    SimOptions options;
    // Records that --taps-per-second was given, even with the default rate, which the value alone
    // could not show to the check after the loop.
    bool tapsGiven = false;
    // A repeated option overwrites the earlier value: "--seed 1 --seed 2" leaves 2.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad option later in the line still throws.
            options.help = true;
        } else if (name == "--seed") {
            const std::string& text = ValueOf(arguments, i, name);
            std::uint64_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // from_chars stops at the first character that does not fit, so "12abc" gives 12
            // without an error; comparing end with the end of the text refuses it. A minus sign,
            // an empty text or a number beyond 64 bits sets the error.
            if (error != std::errc() || end != text.data() + text.size()) {
                throw SimulatorError("option --seed expects a whole number >= 0, not '" + text +
                                     "'");
            }
            options.seed = seed;
        } else if (name == "--data-dir") {
            options.dataDir = ValueOf(arguments, i, name);
        } else if (name == "--content") {
            options.contentDir = ValueOf(arguments, i, name);
        } else if (name == "--dt") {
            const std::string& text = ValueOf(arguments, i, name);
            const auto seconds = ParseFiniteFloat(text);
            if (!seconds || *seconds <= 0.0f || *seconds > kMaxFrameTime) {
                // The limit is written out in this message and not taken from kMaxFrameTime, so
                // the two have to be changed together.
                throw SimulatorError("option --dt expects a frame time in seconds, > 0 and <= " +
                                     std::string("0.3333, not '") + text + "'");
            }
            options.frameTime = *seconds;
        } else if (name == "--screen") {
            ParseScreen(ValueOf(arguments, i, name), options);
        } else if (name == "--scenario") {
            options.scenario = ValueOf(arguments, i, name);
        } else if (name == "--autoplay") {
            const std::string& text = ValueOf(arguments, i, name);
            const auto count = platform::ParseInt(text);
            if (!count || *count < 1) {
                throw SimulatorError(
                    "option --autoplay expects a number of sub-levels >= 1, not '" + text + "'");
            }
            options.autoplay = *count;
        } else if (name == "--soak") {
            const std::string& text = ValueOf(arguments, i, name);
            const auto seconds = ParseFiniteFloat(text);
            if (!seconds || *seconds <= 0.0f) {
                throw SimulatorError("option --soak expects seconds of game time > 0, not '" +
                                     text + "'");
            }
            options.soak = *seconds;
        } else if (name == "--balance") {
            const std::string& text = ValueOf(arguments, i, name);
            const auto count = platform::ParseInt(text);
            if (!count || *count < 1) {
                throw SimulatorError("option --balance expects a number of seeds >= 1, not '" +
                                     text + "'");
            }
            options.balance = *count;
        } else if (name == "--taps-per-second") {
            const std::string& text = ValueOf(arguments, i, name);
            const auto rate = ParseFiniteFloat(text);
            // Both ends are included, so 0.5 and 20 pass. This keeps the limit PersonPlayStyle
            // asks for, and a rate above zero keeps its division 1.0 / tapsPerSecond finite.
            if (!rate || *rate < kMinTapsPerSecond || *rate > kMaxTapsPerSecond) {
                throw SimulatorError("option --taps-per-second expects taps a second from " +
                                     platform::FormatFloat(static_cast<float>(kMinTapsPerSecond)) +
                                     " to " +
                                     platform::FormatFloat(static_cast<float>(kMaxTapsPerSecond)) +
                                     ", not '" + text + "'");
            }
            tapsGiven = true;
            options.tapsPerSecond = *rate;
        } else if (name == "--out") {
            options.balanceOut = ValueOf(arguments, i, name);
        } else {
            throw SimulatorError("unknown option '" + name + "' (see --help)");
        }
    }
    // Each mode that was given adds 1: "--autoplay 5 --soak 10" makes 2 and throws, while no mode
    // at all makes 0 and is allowed.
    if ((options.scenario ? 1 : 0) + (options.autoplay ? 1 : 0) + (options.soak ? 1 : 0) +
            (options.balance ? 1 : 0) >
        1) {
        throw SimulatorError(
            "options --scenario, --autoplay, --soak and --balance cannot be used together");
    }
    // Without --balance these two would have no report to act on, so they are refused instead of
    // being silently ignored.
    if ((tapsGiven || options.balanceOut) && !options.balance) {
        throw SimulatorError("options --taps-per-second and --out need --balance");
    }
    return options;
}

// --balance does not count as scripted here, although ParseSimOptions treats it as a mode that
// excludes the other three.
bool ScriptedRun(const SimOptions& options) {
    return options.scenario || options.autoplay || options.soak;
}

// Apart from the minimum screen size, the defaults and limits are written out by hand and must
// follow any change in the code. FormatHelpRows indents the part of a meaning after a line break.
std::vector<HelpRow> SimOptionRows() {
    return {
        {"--seed N", "seed of the game's random source (default 1)"},
        {"--data-dir DIR",
         "folder of the save file (default: the user's data folder, but a fresh\n"
         "temporary one, removed at the end, for scripted and automatic runs)"},
        {"--content DIR", "folder the content is read from (default: the built-in one)"},
        {"--dt SECONDS",
         "length of one frame (default 1/60); a scenario's frame-time lines, which\n"
         "every recording has, set it from there on"},
        {"--screen WxH", "screen size in pixels, at least " + std::to_string(kMinScreenWidth) +
                             "x" + std::to_string(kMinScreenHeight) + " (default 1080x1920)"},
        {"--scenario FILE", "run the commands of FILE, one a line ('-': standard input)"},
        {"--autoplay N", "play N sub-levels automatically"},
        {"--soak SECONDS",
         "play at random for SECONDS of game time, checking the game's rules after\n"
         "every frame (exit 1 and the seed when one breaks)"},
        {"--balance SEEDS",
         "play every authored sub-level once per seed as a person would and write a\n"
         "report of times, catches and escapes (balance.md, balance.svg)"},
        {"--taps-per-second R", "the --balance player's taps on the gauge (default 4)"},
        {"--out DIR", "folder of the --balance report (default: the current folder)"},
        {"--help", "print this text"},
    };
}

// Each part ends with its own line break, so they are joined without separators.
std::string SimUsage() {
    return "usage: icefishing-sim [options]\n" + FormatHelpRows(SimOptionRows()) +
           ScenarioCommandsHelp() +
           "exit codes: 0 done, 2 bad option, content or scenario line, 1 anything else\n";
}
