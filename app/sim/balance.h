// The balance runs: every authored sub-level (not the made-up ones drawn from the pool) played
// once per seed by the player model (player_model.h), each on a fresh save that starts at that
// sub-level, until it is completed or the time limit passes. The runs are shared out over worker
// processes (worker_processes.h), one per core.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "levels/level_data.h"
#include "sim_options.h"

// Game time a run may take before the player gives up the sub-level. [Units: seconds]
inline constexpr double kBalanceTimeLimit = 180.0;

struct BalanceRun {
    int level = 0;     // 0-based
    int subLevel = 0;  // 0-based
    std::uint64_t seed = 1;
    bool completed = false;
    // Game time from the start until the game moved on (the next objective or the
    // level-completed screen), or until the player gave up. [Units: seconds]
    double time = 0.0;
    int catches = 0;
    int wrongFish = 0;
    int escapes = 0;
};

// Plays one run in this process: `game` (content, frame time, screen) with the seed `seed`, on a
// fresh save in a temporary folder, giving up after `timeLimit` of game time. [Units: seconds]
BalanceRun PlayBalanceRun(const SimOptions& game, double tapsPerSecond, int level, int subLevel,
                          std::uint64_t seed, double timeLimit = kBalanceTimeLimit);

struct BalanceResult {
    LevelsData levels;             // the authored levels played
    std::vector<BalanceRun> runs;  // ordered by level, sub-level and seed
};

// Plays every authored sub-level of `game`'s content with seeds 1 to `seeds`, in `workers`
// processes (0: one per available core). Throws platform::ContentError for bad content,
// std::runtime_error when a run fails. [Limit: seeds >= 1]
BalanceResult RunBalance(const SimOptions& game, int seeds, double tapsPerSecond, int workers = 0);

// The --balance command: runs, then writes balance.md and balance.svg to the options' folder
// (checked to be writable before the runs) and prints one line saying where they went.
// Returns kExitDone; throws SimulatorError for a folder that cannot be written.
int RunBalanceCommand(const SimOptions& options, std::ostream& out);
