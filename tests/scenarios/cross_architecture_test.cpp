// The simulator built here and the one built for another architecture (the cross build's host)
// play the same: the same seed and input give the same hidden state, dump for dump, and the same
// automatic play of the whole first level. ICEFISHING_NATIVE_SIM names the other simulator; the
// tests are skipped without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sim_fixture.h"
#include "sim_process.h"

namespace {

// Wandering fish on the default lake, a walk, a hole cut and a fish played on the gauge, with
// the whole state dumped along the way.
constexpr const char* kScriptedPlay = R"(start
dump
tap 540 960
tap 540 960
frames 30
dump
joystick 0.5 1
wait 2.5
dump
joystick -1 0.2
wait 2
dump
joystick 0 0
wait 1
dump
click IceCuttingButton
wait 1.2
dump
draw-loop 0 3 1.5 24
wait 3
dump
tap 540 960
tap 540 960
tap 540 960
wait 2
dump
tap 540 960
tap 540 960
tap 540 960
wait 6
dump
)";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class CrossArchitectureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string(ICEFISHING_NATIVE_SIM).empty()) {
            GTEST_SKIP() << "no simulator of another build to compare with: configure with "
                            "-DICEFISHING_NATIVE_SIM=<path of its icefishing-sim>";
        }
    }

    // Runs `program` on a fresh data folder and the authored content.
    SimRun RunOnFreshData(const SimCommand& program, const std::vector<std::string>& options) {
        const TempFolder data;
        std::vector<std::string> all{"--data-dir", (data.Path() / "save").string(), "--content",
                                     AuthoredContent().string()};
        all.insert(all.end(), options.begin(), options.end());
        return RunSimProcess(all, "", program);
    }

    // Runs both simulators with `options` and expects the same output, line for line.
    void ExpectSameOutput(const std::vector<std::string>& options) {
        const SimRun here = RunOnFreshData(BuiltSim(), options);
        const SimRun native = RunOnFreshData({ICEFISHING_NATIVE_SIM}, options);
        ASSERT_EQ(native.exitCode, 0) << native.errors;
        ASSERT_EQ(here.exitCode, 0) << here.errors;
        const std::vector<std::string> hereLines = Lines(here.output);
        const std::vector<std::string> nativeLines = Lines(native.output);
        ASSERT_FALSE(nativeLines.empty());
        for (std::size_t i = 0; i < std::min(hereLines.size(), nativeLines.size()); ++i) {
            ASSERT_EQ(hereLines[i], nativeLines[i]) << "first difference in output line " << i + 1;
        }
        EXPECT_EQ(hereLines.size(), nativeLines.size());
    }
};

TEST_F(CrossArchitectureTest, ScriptedPlayDumpsTheSameState) {
    const TempFolder folder;
    const std::filesystem::path scenario = folder.Path() / "play.txt";
    std::ofstream(scenario) << kScriptedPlay;
    ExpectSameOutput({"--seed", "11", "--scenario", scenario.string()});
}

TEST_F(CrossArchitectureTest, AutomaticPlayOfTheFirstLevelIsTheSame) {
    ExpectSameOutput({"--seed", "7", "--autoplay", "2"});
}

}  // namespace
