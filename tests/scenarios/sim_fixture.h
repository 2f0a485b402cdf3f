// A headless game for end-to-end tests: a simulator on a fresh data folder and the authored
// content (or a copy of it that a test may spoil), with steps a player takes and a reading of
// the `dump` state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/scenario_runner.h"
#include "sim/simulator.h"
#include "sim/state_dump.h"
#include "support/temp_folder.h"

// The authored content folder.
inline std::filesystem::path AuthoredContent() {
    return ICEFISHING_AUTHORED_CONTENT_DIR;
}

class SimTest : public ::testing::Test {
  protected:
    // Where the test's own fish wait: in front of the character. [Units: world units]
    static constexpr float kFishX = 0.0f;
    static constexpr float kFishZ = 3.0f;

    // The simulator on this test's data folder and `content` (the authored content by default);
    // made again, a new run on the same folder.
    Simulator& Make(std::optional<std::filesystem::path> content = std::nullopt);
    Simulator& sim() { return *_sim; }

    // Runs scenario `lines`; the dumps go to `out`, a stopping message to `errors`.
    int Run(const std::string& lines);
    // The state as `dump` prints it.
    nlohmann::ordered_json Dump() { return DumpState(*_sim); }

    // A quiet lake: no spawned fish, and fish that stay where they are put.
    static constexpr const char* kQuietLake =
        "config fishCountInDivision 0 0 0\n"
        "config fishWanderDistance 0\n";

    // ---- Player steps (library calls; each fails the test when the game does not follow) ----
    // Dismisses the objective bubble (and the tutorial screen when it comes).
    void DismissBubble();
    // Puts a fish at the waiting place, walks nothing, cuts a hole around the fish and waits
    // for the bite (the gauge shown). Returns false when nothing bit.
    bool CutAndWaitForABite(const std::string& color, const std::string& size);
    // Taps the gauge at a player's rate until it is hidden.
    void TapGaugeFull();
    // Runs frames until `done` holds; false when it still does not after `seconds`.
    bool StepUntil(const std::function<bool()>& done, float seconds);

    TempFolder data;
    std::ostringstream out;
    std::ostringstream errors;

  private:
    std::unique_ptr<Simulator> _sim;
};
