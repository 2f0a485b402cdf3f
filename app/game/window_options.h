// The windowed game's command line: the simulator's options where they apply (seed, data and
// content folders, screen size, scenario, automatic play), a screenshot at the end of a
// scenario, and the parameter editor shown for the run. The simulator's other options (frame
// time, soak) are unknown here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim_options.h"

struct WindowGameOptions {
    SimOptions game;
    // Written with the last frame when the scenario (or automatic play) ends.
    std::optional<std::filesystem::path> screenshot;
    // Also saves a frame every this many seconds of game time while the run goes on, as the
    // screenshot's name with -1, -2, ... before its extension. [Units: seconds; Limit: > 0]
    std::optional<double> screenshotEvery;
    // True when --screen was given: the window keeps exactly that size.
    bool exactSize = false;
    // Prints the drawn frames' times and draw counts as one JSON line at the end (frame_report.h).
    bool frameTimes = false;
    // Shows the parameter editor for this run, whatever the developer setting in the store says.
    bool editor = false;
    // Writes the session to this file as a scenario that replays it (SessionRecorder).
    std::optional<std::filesystem::path> record;
    // Shows this recording at its recorded pace (it is also the run's scenario).
    std::optional<std::filesystem::path> replay;
};

// Window size when none is given: a portrait phone shape. [Units: pixels]
inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 960;

// Throws SimulatorError naming the bad option and what it expects.
WindowGameOptions ParseWindowGameOptions(const std::vector<std::string>& arguments);
// The usage text: the options the window takes, its keys, the scenario commands, the exit codes.
std::string WindowGameUsage();
