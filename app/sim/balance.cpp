/*
 * Plays the authored sub-levels with the player model across worker processes and turns the
 * results into a report. RunBalance first lists the runs by level, sub-level and seed; a worker
 * then plays one by its index and sends the figures back as a line of text, which is read into the
 * same list entry. RunBalanceCommand opens the report files before the runs and writes the summary
 * after them.
 */
#include "balance.h"

#include <charconv>
#include <chrono>
#include <sstream>

#include "autoplay.h"
#include "balance_report.h"
#include "levels/level_manager.h"
#include "player_model.h"
#include "scenario_runner.h"
#include "simulator.h"
#include "storage/temp_folder.h"
#include "worker_processes.h"

namespace {

// A run's figures as one line for the pipe from a worker, and back.
std::string Encode(const BalanceRun& run) {
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // at most 24 characters. Streaming the double directly would round it to six digits.
    char time[32];
    const auto end = std::to_chars(time, time + sizeof time, run.time).ptr;
    std::ostringstream line;
    line << run.completed << ' ' << std::string_view(time, end - time) << ' ' << run.catches << ' '
         << run.wrongFish << ' ' << run.escapes;
    return line.str();
}

// Reads the fields in the order Encode writes them. Level, sub-level and seed are not sent, so
// they keep the values RunBalance listed.
void Decode(const std::string& line, BalanceRun& run) {
    std::istringstream fields(line);
    std::string time;
    fields >> run.completed >> time >> run.catches >> run.wrongFish >> run.escapes;
    std::from_chars(time.data(), time.data() + time.size(), run.time);
}

}  // namespace

BalanceRun PlayBalanceRun(const SimOptions& game, double tapsPerSecond, int level, int subLevel,
                          std::uint64_t seed, double timeLimit) {
    // Declared before the simulator so that it is destroyed after it, as the simulator's data
    // directory lies in this folder.
    const platform::TempFolder save;
    SimOptions options = game;
    options.seed = seed;
    options.dataDir = save.Path();
    Simulator simulator(options);
    platform::KeyValueStore& store = simulator.GetEngine().Store();
    // The starting place has to be in the store before RunAutoplay starts the game.
    store.SetInt(LevelManager::kCurrentLevelKey, level);
    store.SetInt(LevelManager::kCurrentSubLevelKey, subLevel);
    std::ostream silent(nullptr);  // the run's lines are not wanted
    const AutoplayResult played = RunAutoplay(
        simulator, 1, silent, PersonPlayStyle(tapsPerSecond, options.frameTime, seed, timeLimit));
    return {level,
            subLevel,
            seed,
            played.subLevelsCompleted == 1,
            played.gameTime,
            played.catches,
            played.wrongFish,
            played.escapes};
}

BalanceResult RunBalance(const SimOptions& game, int seeds, double tapsPerSecond, int workers) {
    BalanceResult result;
    {
        const platform::TempFolder save;
        SimOptions options = game;
        options.dataDir = save.Path();
        result.levels = Simulator(options).Content().levels.levelsData;
    }
    for (int level = 0; level < static_cast<int>(result.levels.levels.size()); ++level) {
        const int subLevels = static_cast<int>(result.levels.levels[level].objectives.size());
        for (int subLevel = 0; subLevel < subLevels; ++subLevel) {
            for (int seed = 1; seed <= seeds; ++seed) {
                // The position in this list is the job number. With levels of 3 and 2 sub-levels
                // and 4 seeds there are 20 runs, and index 12 is level 1, sub-level 0, seed 1.
                result.runs.push_back({level, subLevel, static_cast<std::uint64_t>(seed)});
            }
        }
    }
    const std::vector<std::string> lines = RunInWorkerProcesses(
        static_cast<int>(result.runs.size()), workers > 0 ? workers : AvailableCores(),
        [&](int index) {
            const BalanceRun& run = result.runs[index];
            return Encode(PlayBalanceRun(game, tapsPerSecond, run.level, run.subLevel, run.seed));
        });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Decode(lines[i], result.runs[i]);
    }
    return result;
}

int RunBalanceCommand(const SimOptions& options, std::ostream& out) {
    const std::filesystem::path folder = options.balanceOut.value_or(".");
    BalanceReportFiles files(folder);  // fails before the runs when the folder cannot be written
    const auto begin = std::chrono::steady_clock::now();
    const BalanceResult result = RunBalance(options, *options.balance, options.tapsPerSecond);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    files.Write(SummariseBalance(result), *options.balance, options.tapsPerSecond);
    out << "balance: " << result.runs.size() << " runs in "
        << std::round(took.count() * 10.0) / 10.0 << " s; wrote " << files.Table().string()
        << " and " << files.Chart().string() << std::endl;
    return kExitDone;
}
