// The simulator as a separate program: exit codes and messages, a scenario driven line by line
// over pipes, and automatic play that is the same for the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "sim_fixture.h"
#include "sim_process.h"
#include "support/scoped_environment.h"

namespace {

using ::testing::HasSubstr;

// Each test gets its own data folder, and runs within one test that use Options share the "save"
// folder in it, so progress stored by one is there for the next.
class SimProcessTest : public ::testing::Test {
  protected:
    // `more` comes after the folder options, so a test names only what it is about.
    std::vector<std::string> Options(std::vector<std::string> more = {}) {
        std::vector<std::string> all{"--data-dir", (data.Path() / "save").string(), "--content",
                                     AuthoredContent().string()};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    TempFolder data;
};

TEST_F(SimProcessTest, BadOptionsStopWithExitCode2AndSayWhatIsExpected) {
    // Each row adds its arguments to options that are otherwise valid, so the message can only
    // come from the row. 239x320 and 240x319 are each one pixel short in one dimension, which
    // checks width and height separately. "nan" needs its own row because it compares false with
    // everything: a test for <= 0 would let it through.
    for (const auto& [arguments, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--fly"}, "unknown option '--fly'"},
             {{"--seed", "x"}, "--seed expects a whole number"},
             {{"--dt", "0"}, "--dt expects a frame time"},
             {{"--screen", "wide"}, "--screen expects WIDTHxHEIGHT"},
             {{"--screen", "20x20"}, "--screen expects WIDTHxHEIGHT in pixels, at least 240x320"},
             {{"--screen", "239x320"}, "at least 240x320"},
             {{"--screen", "240x319"}, "at least 240x320"},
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
    // The test spoils a copy, since the authored content is shared with the other tests.
    std::filesystem::copy(AuthoredContent(), content.Path(),
                          std::filesystem::copy_options::recursive);
    // Opening the stream truncates the copied file, so the valid JSON with an empty list is all
    // that remains. The failure is then about the list's length and not about the syntax.
    std::ofstream(content.Path() / "gear.json") << R"({"poles": []})";
    const SimRun run = RunSimProcess(
        {"--data-dir", (data.Path() / "save").string(), "--content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.errors, HasSubstr("content/gear.json: field 'poles': expected a list of at "
                                      "least 1 object"));
}

TEST_F(SimProcessTest, ABrokenAssetStopsTheStartWithExitCode2) {
    TempFolder content;
    std::filesystem::copy(AuthoredContent(), content.Path(),
                          std::filesystem::copy_options::recursive);
    // world.json stays as it was and still names the model, so the message has to give both the
    // field that refers to it and the file that is gone.
    std::filesystem::remove(content.Path() / "assets" / "pine.glb");
    const SimRun run = RunSimProcess(
        {"--data-dir", (data.Path() / "save").string(), "--content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.errors, HasSubstr("icefishing-sim: content/world.json: field 'scenery.pine': "
                                      "content/assets/pine.glb: no such file"));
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
    // Standard input is still open here, so a simulator that waited for its end before running
    // anything would leave ReadLine to time out. The empty string it then returns is not valid
    // JSON, and parse throws.
    const auto first = nlohmann::json::parse(sim.ReadLine());
    EXPECT_EQ(first["frame"], 1);
    sim.Write("frames 2\ndump\n");
    const auto second = nlohmann::json::parse(sim.ReadLine());
    // The start left the count at 1, and two more frames make 3: the second batch continues the
    // same game.
    EXPECT_EQ(second["frame"], 3);
    EXPECT_EQ(sim.Finish(), 0) << sim.Errors();
}

TEST_F(SimProcessTest, AutoplayOfOneSubLevelIsTheSameForTheSameSeed) {
    const SimRun first = RunSimProcess(Options({"--autoplay", "1", "--seed", "7"}));
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    EXPECT_THAT(first.output, HasSubstr("start: level 1 sub-level 1: Catch 1 small blue fish\n"));
    EXPECT_THAT(first.output, HasSubstr("completed: level 1 sub-level 1\n"));
    EXPECT_THAT(first.output, HasSubstr("summary: 1 sub-levels completed"));

    // The first run stored its progress in the fixture's folder, so a second run there would begin
    // at a later sub-level. A new folder leaves the seed as the thing both runs have in common.
    TempFolder other;
    const SimRun second =
        RunSimProcess({"--data-dir", (other.Path() / "save").string(), "--content",
                       AuthoredContent().string(), "--autoplay", "1", "--seed", "7"});
    EXPECT_EQ(second.output, first.output);
}

TEST_F(SimProcessTest, ScriptedRunsWithoutADataFolderPlayOnAFreshOneTheyRemove) {
    // The user's data folder and the system's temporary folder, both the test's own.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (data.Path() / "user").string());
    // The child inherits this process's environment, so both variables reach it although they are
    // not among its arguments.
    const ScopedEnvironment temporary("TMPDIR", (data.Path() / "tmp").string());
    // Only "tmp" is created. "user" is left absent, so its mere existence after a run shows that
    // something was written there.
    std::filesystem::create_directory(data.Path() / "tmp");
    const std::filesystem::path scenario = data.Path() / "store.txt";
    std::ofstream(scenario) << "store int DEVELOPER_PARAMETER_EDITOR 1\nstart\n";
    // Autoplay runs twice because one run cannot show that progress was dropped: had the first
    // left its save behind, the second would not start at level 1 sub-level 1.
    const std::vector<std::vector<std::string>> runs{{"--autoplay", "1"},
                                                     {"--autoplay", "1"},
                                                     {"--scenario", scenario.string()},
                                                     {"--soak", "1"}};
    for (const auto& run : runs) {
        // The arguments go in without Options, which would add the --data-dir that this test is
        // about leaving out.
        const SimRun played = RunSimProcess(run);
        ASSERT_EQ(played.exitCode, 0) << run.front() << ": " << played.errors;
        if (run.front() == "--autoplay") {
            EXPECT_THAT(played.output, testing::StartsWith("start: level 1 sub-level 1:"))
                << "no progress kept from the run before";
        }
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "user")) << run.front();
        // A leftover would also fail the later runs, so the first run named in the failures is the
        // one to look at.
        EXPECT_TRUE(std::filesystem::is_empty(data.Path() / "tmp")) << run.front();
    }
}

TEST_F(SimProcessTest, HelpListsTheOptionsAndEveryScenarioCommandOnce) {
    const SimRun help = RunSimProcess({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, testing::StartsWith("usage: icefishing-sim [options]\n"));
    // The search starts at index 1 to pass over the "usage:" that the check above found at index
    // 0.
    EXPECT_EQ(help.output.find("usage:", 1), std::string::npos) << "one usage";
    EXPECT_THAT(help.output, HasSubstr("--data-dir DIR"));
    EXPECT_THAT(help.output, HasSubstr("temporary one, removed at the end, for scripted and "
                                       "automatic runs"));
    // The commands the runner knows, as its message for an unknown one names them.
    const SimRun unknown = RunSimProcess(Options({"--scenario", "-"}), "fly\n");
    const std::string lead = "the commands are ";
    ASSERT_THAT(unknown.errors, HasSubstr(lead));
    // Takes the text after the lead-in as a comma-separated list, so a command added to the runner
    // is checked against the help without a change here.
    std::istringstream names(unknown.errors.substr(unknown.errors.find(lead) + lead.size()));
    std::vector<std::string> listed;
    for (std::string name; std::getline(names >> std::ws, name, ',');) {
        // Cuts trailing blanks and the message's line break, so a last piece such as "draw-loop\n"
        // becomes "draw-loop".
        name.erase(name.find_last_not_of(" \n") + 1);
        // The line break, the two spaces before and the space after tie the match to a whole
        // entry: "frame" would not be found in an entry for "frames".
        EXPECT_THAT(help.output, HasSubstr("\n  " + name + " ")) << name;
        listed.push_back(name);
    }
    // Naming one known command keeps the test from passing when the list could not be split and
    // the loop checked nothing useful.
    EXPECT_THAT(listed, testing::Contains("draw-loop"));
}

}  // namespace
