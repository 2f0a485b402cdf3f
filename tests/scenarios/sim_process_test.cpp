// The simulator as a separate program: exit codes and messages, a scenario driven line by line
// over pipes, and automatic play that is the same for the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "sim_fixture.h"
#include "sim_process.h"

namespace {

using ::testing::HasSubstr;

class SimProcessTest : public ::testing::Test {
  protected:
    std::vector<std::string> Options(std::vector<std::string> more = {}) {
        std::vector<std::string> all{"--data-dir", (data.Path() / "save").string(), "--content",
                                     AuthoredContent().string()};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    TempFolder data;
};

TEST_F(SimProcessTest, BadOptionsStopWithExitCode2AndSayWhatIsExpected) {
    for (const auto& [arguments, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--fly"}, "unknown option '--fly'"},
             {{"--seed", "x"}, "--seed expects a whole number"},
             {{"--dt", "0"}, "--dt expects a frame time"},
             {{"--screen", "wide"}, "--screen expects WIDTHxHEIGHT"},
             {{"--autoplay"}, "--autoplay expects a value"},
             {{"--scenario", "-", "--autoplay", "1"}, "cannot be used together"},
             {{"--soak", "0"}, "--soak expects seconds of game time > 0"},
             {{"--soak", "nan"}, "--soak expects seconds of game time > 0"},
             {{"--soak", "10", "--autoplay", "1"}, "cannot be used together"}}) {
        const SimRun run = RunSimProcess(Options(arguments));
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_THAT(run.errors, HasSubstr(message));
    }
}

TEST_F(SimProcessTest, BadContentStopsTheStartWithExitCode2) {
    TempFolder content;
    std::filesystem::copy(AuthoredContent(), content.Path());
    std::ofstream(content.Path() / "gear.json") << R"({"poles": []})";
    const SimRun run = RunSimProcess(
        {"--data-dir", (data.Path() / "save").string(), "--content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.errors, HasSubstr("content/gear.json: field 'poles': expected a list of at "
                                      "least 1 object"));
}

TEST_F(SimProcessTest, ABadScenarioLineStopsWithItsNumberAndExitCode2) {
    const std::filesystem::path scenario = data.Path() / "bad.txt";
    std::ofstream(scenario) << "start\nfly away\ndump\n";
    const SimRun run = RunSimProcess(Options({"--scenario", scenario.string()}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.errors, HasSubstr("line 2: unknown command 'fly'"));
    EXPECT_EQ(run.output, "");
}

TEST_F(SimProcessTest, EachLineFromStandardInputRunsAsSoonAsItArrives) {
    SimProcess sim(Options({"--scenario", "-"}));
    sim.Write("start\ndump\n");
    const auto first = nlohmann::json::parse(sim.ReadLine());
    EXPECT_EQ(first["frame"], 1);
    sim.Write("frames 2\ndump\n");
    const auto second = nlohmann::json::parse(sim.ReadLine());
    EXPECT_EQ(second["frame"], 3);
    EXPECT_EQ(sim.Finish(), 0) << sim.Errors();
}

TEST_F(SimProcessTest, AutoplayOfOneSubLevelIsTheSameForTheSameSeed) {
    const SimRun first = RunSimProcess(Options({"--autoplay", "1", "--seed", "7"}));
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    EXPECT_THAT(first.output, HasSubstr("start: level 1 sub-level 1: Catch 1 small blue fish\n"));
    EXPECT_THAT(first.output, HasSubstr("completed: level 1 sub-level 1\n"));
    EXPECT_THAT(first.output, HasSubstr("summary: 1 sub-levels completed"));

    TempFolder other;
    const SimRun second =
        RunSimProcess({"--data-dir", (other.Path() / "save").string(), "--content",
                       AuthoredContent().string(), "--autoplay", "1", "--seed", "7"});
    EXPECT_EQ(second.output, first.output);
}

}  // namespace
