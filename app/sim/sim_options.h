// The headless simulator's command line: seed, data and content folders, frame time, screen
// size, a scenario to run, a number of sub-levels to play automatically, or a soak of random
// play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "help_rows.h"

// A bad command line, a bad scenario line or a command the game state does not allow. The
// message says what was expected.
class SimulatorError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The longest frame a run may be given: beyond it the physics steps owed by one frame pile up.
// [Units: seconds]
inline constexpr float kMaxFrameTime = 1.0f / 3.0f;

struct SimOptions {
    // Seed of the game's random source.
    std::uint64_t seed = 1;
    // Folder of the save file. When absent: a fresh temporary folder for a scripted run
    // (ScriptedRun), removed when the run ends, so that it never touches the player's save; else
    // the user's data folder.
    std::optional<std::filesystem::path> dataDir;
    // Folder the content is read from; the built-in one when absent.
    std::optional<std::filesystem::path> contentDir;
    // Length of one frame. [Units: seconds] [Limit: > 0, <= kMaxFrameTime]
    float frameTime = 1.0f / 60.0f;
    // Display size. [Units: pixels] [Limit: >= kMinScreenWidth x kMinScreenHeight]
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Scenario file, "-" for standard input.
    std::optional<std::string> scenario;
    // Sub-levels to play automatically. [Limit: >= 1]
    std::optional<int> autoplay;
    // Game time of random play with the soak's rules checked. [Units: seconds] [Limit: > 0]
    std::optional<double> soak;
    // Seeds of the balance report: every authored sub-level played once per seed.
    // [Limit: >= 1]
    std::optional<int> balance;
    // The balance report's taps on the gauge. [Units: taps a second]
    // [Limit: kMinTapsPerSecond to kMaxTapsPerSecond]
    double tapsPerSecond = 4.0;
    // Folder the balance report is written to; the current folder when absent.
    std::optional<std::filesystem::path> balanceOut;
    // Prints the usage and exits.
    bool help = false;
};

// The smallest screen the interface is still usable on: the 1080 x 1920 layout is scaled to fit,
// and below this its text is too small to read. [Units: pixels]
inline constexpr int kMinScreenWidth = 240;
inline constexpr int kMinScreenHeight = 320;

// Whether the program drives the game itself (a scenario, automatic play or a soak) rather than
// a person playing it.
bool ScriptedRun(const SimOptions& options);

// The options of `arguments` (without the program name). Throws SimulatorError naming the bad
// option and what it expects.
SimOptions ParseSimOptions(const std::vector<std::string>& arguments);

// The options as the usage lists them, one row each.
std::vector<HelpRow> SimOptionRows();

// The usage text: the options, the scenario commands and the exit codes.
std::string SimUsage();
