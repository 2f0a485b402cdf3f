// The whole simulator killed at random moments while it plays automatically, then started again
// on the same data folder: the stored level, sub-level, pole and bait are each the value they
// had when the sub-level being played began, or the one its completion writes; never a mix of
// two completions, nor a reset.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/error_log.h"
#include "core/random.h"
#include "levels/level_manager.h"
#include "player/fishing_pole.h"
#include "scene/gear_content_loader.h"
#include "scene/levels_loader.h"
#include "sim_process.h"
#include "storage/sqlite_database.h"
#include "storage/sqlite_key_value_store.h"
#include "support/emulation.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Replays a failure: the kill delays are drawn from this seed (printed with each trial).
constexpr std::uint64_t kSeed = 20260105;
// Kills per run of the test; the sanitizer build and an emulator play many times slower, so
// fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 6;
#else
constexpr int kTrials = 16;
#endif
constexpr int kEmulatedTrials = 4;
// Longest wait for the simulator to report the sub-level it starts. [Units: seconds]
constexpr double kStartTimeout = 60.0;

// What the store holds between two sub-levels.
struct Progress {
    int level = 0;
    int subLevel = 0;
    int pole = 0;
    int bait = 0;
    bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& p) {
    return "level " + std::to_string(p.level) + ", sub-level " + std::to_string(p.subLevel) +
           ", pole " + std::to_string(p.pole) + ", bait " + std::to_string(p.bait);
}

// Every place in the authored levels, in playing order, with the gear owned on arriving there
// (a reward unlocks the next model; past the last one the index stays).
std::vector<Progress> AuthoredProgression() {
    const LevelsContent levels = LoadLevels();
    const GearContent gear = LoadGearContent();
    std::vector<Progress> places;
    Progress at;
    for (std::size_t level = 0; level < levels.levelsData.levels.size(); ++level) {
        const auto& objectives = levels.levelsData.levels[level].objectives;
        for (std::size_t sub = 0; sub < objectives.size(); ++sub) {
            at.level = static_cast<int>(level);
            at.subLevel = static_cast<int>(sub);
            places.push_back(at);
            const Rewards reward = objectives[sub]->reward;
            if (reward == Rewards::FishingPole &&
                at.pole + 1 < static_cast<int>(gear.poles.size())) {
                ++at.pole;
            }
            if (reward == Rewards::FishingBait &&
                at.bait + 1 < static_cast<int>(gear.baits.size())) {
                ++at.bait;
            }
        }
    }
    at.level = static_cast<int>(levels.levelsData.levels.size());
    at.subLevel = 0;
    places.push_back(at);
    return places;
}

Progress ReadStored(const fs::path& saveFile) {
    platform::ErrorLog log;
    platform::SqliteDatabase database(saveFile, log);
    EXPECT_TRUE(log.Empty()) << log.Entries().front().message;
    const platform::SqliteKeyValueStore store(database, log);
    return {store.GetInt(LevelManager::kCurrentLevelKey),
            store.GetInt(LevelManager::kCurrentSubLevelKey), store.GetInt(FishingPole::kPoleKey),
            store.GetInt(FishingPole::kBaitKey)};
}

// The place of the "start: level L sub-level S: ..." line autoplay prints (1-based there).
std::optional<std::pair<int, int>> StartedPlace(const std::string& line) {
    static const std::regex kStart(R"(^start: level (\d+) sub-level (\d+):)");
    std::smatch match;
    if (!std::regex_search(line, match, kStart)) {
        return std::nullopt;
    }
    return std::pair{std::stoi(match[1]) - 1, std::stoi(match[2]) - 1};
}

// Index of the place in the progression, or -1.
int IndexOf(const std::vector<Progress>& places, std::pair<int, int> place) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].level == place.first && places[i].subLevel == place.second) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(SimulatorKillTest, StoredProgressIsBeforeOrAfterTheSubLevelBeingPlayed) {
    const std::vector<Progress> places = AuthoredProgression();
    const int authoredSubLevels = static_cast<int>(places.size()) - 1;
    ASSERT_GE(authoredSubLevels, 2);
    const TempFolder folder;
    const fs::path saveFile = folder.Path() / "save.db";
    platform::Random random(kSeed);
    // Kills are drawn over about three sub-levels of play, measured on the first one.
    std::chrono::duration<double> subLevelWallTime{0};
    int moved = 0;  // kills after which the run had saved progress
    int run = 0;

    const int trials = TrialCount(kTrials, kEmulatedTrials);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", trial " + std::to_string(trial));
        Progress stored = fs::exists(saveFile) ? ReadStored(saveFile) : Progress{};
        if (stored == places.back()) {
            for (const char* name : {"save.db", "save.db-wal", "save.db-shm"}) {
                fs::remove(folder.Path() / name);  // played through: start afresh
            }
            stored = Progress{};
        }
        // Only the authored levels' sub-levels, whose rewards the progression above knows.
        const int remaining = authoredSubLevels - IndexOf(places, {stored.level, stored.subLevel});
        SimProcess sim({"--autoplay", std::to_string(remaining), "--seed", std::to_string(++run),
                        "--data-dir", folder.Path().string()});
        std::string line = sim.ReadLine(kStartTimeout);
        const auto first = StartedPlace(line);
        ASSERT_TRUE(first) << "expected the first sub-level's start, got '" << line << "'";
        const Progress before = fs::exists(saveFile) ? ReadStored(saveFile) : Progress{};
        const int at = IndexOf(places, *first);
        ASSERT_GE(at, 0) << "started at a place outside the authored levels";
        ASSERT_EQ(places[static_cast<std::size_t>(at)].level, before.level);
        ASSERT_EQ(places[static_cast<std::size_t>(at)].subLevel, before.subLevel)
            << "the game started elsewhere than the stored place (" << Describe(before) << ")";

        int announced = 0;  // sub-levels started after the first: their places were saved
        const auto begun = std::chrono::steady_clock::now();
        if (subLevelWallTime.count() == 0) {
            // The first run plays its sub-level to the next start line, to time one.
            while (!StartedPlace(line = sim.ReadLine(kStartTimeout)) && !line.empty()) {
            }
            subLevelWallTime = std::chrono::steady_clock::now() - begun;
            ASSERT_FALSE(line.empty()) << "the first sub-level was not completed";
            ++announced;
        } else {
            std::this_thread::sleep_for(subLevelWallTime * random.Range(0.0f, 3.0f));
        }
        sim.Kill();
        while (!(line = sim.ReadLine(1.0)).empty()) {
            announced += StartedPlace(line) ? 1 : 0;
        }

        // Each completion saves the reward and the new place in one group: the store holds the
        // place last announced, or the one the completion under way wrote.
        const Progress found = ReadStored(saveFile);
        const auto place = [&](int offset) {
            const std::size_t index =
                std::min(places.size() - 1, static_cast<std::size_t>(at + announced + offset));
            return places[index];
        };
        ASSERT_TRUE(found == place(0) || found == place(1))
            << "found " << Describe(found) << "; the last place announced was "
            << Describe(place(0)) << ", the next one " << Describe(place(1));
        moved += found == places[static_cast<std::size_t>(at)] ? 0 : 1;
    }
    std::printf(
        "[ sim kill ] %d kills, %d after the run had saved progress; one sub-level takes "
        "%.2f s\n",
        trials, moved, subLevelWallTime.count());
}

}  // namespace
