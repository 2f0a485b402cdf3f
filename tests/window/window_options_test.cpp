// The window program's command line: the simulator's options it shares, with their values, its
// own options, and the simulator's others refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window_options.h"

namespace {

using ::testing::HasSubstr;

// The word after an option that takes a value is its value even when it starts with dashes, as
// "--odd name" does here for the data folder.
TEST(WindowOptionsTest, TakesTheSharedOptionsWithTheirValuesAndItsOwn) {
    const WindowGameOptions options = ParseWindowGameOptions(
        {"--seed", "7", "--editor", "--data-dir", "--odd name", "--screen", "240x320", "--scenario",
         "play.txt", "--screenshot", "shot.png", "--frame-times"});
    EXPECT_EQ(options.game.seed, 7u);
    EXPECT_EQ(options.game.dataDir, std::filesystem::path("--odd name"));
    EXPECT_EQ(options.game.scenario, "play.txt");
    EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
    EXPECT_TRUE(options.editor);
    EXPECT_TRUE(options.frameTimes);
    // Set by giving --screen; the empty command line below leaves it false and takes the default
    // window size.
    EXPECT_TRUE(options.exactSize);
    EXPECT_EQ(options.game.screenWidth, 240);
    EXPECT_EQ(options.game.screenHeight, 320);

    const WindowGameOptions plain = ParseWindowGameOptions({});
    EXPECT_FALSE(plain.exactSize);
    EXPECT_EQ(plain.game.screenWidth, kDefaultWindowWidth);
    EXPECT_EQ(plain.game.screenHeight, kDefaultWindowHeight);
}

// Each row must be refused with a SimulatorError whose text contains the given part. The size
// 239x960 shows that one side below its minimum is enough, and --screenshot-every is refused
// despite having its value, because it depends on --screenshot.
TEST(WindowOptionsTest, RefusesTheSimulatorsOwnOptionsAndScreensTooSmallToUse) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--soak", "10"}, "unknown option '--soak'"},
        {{"--dt", "0.1"}, "unknown option '--dt'"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--screen", "20x20"}, "at least 240x320"},
        {{"--screen", "239x960"}, "at least 240x320"},
        {{"--seed"}, "--seed expects a value"},
        {{"--screenshot-every", "2"}, "needs --screenshot FILE"},
    };
    for (const auto& c : cases) {
        try {
            ParseWindowGameOptions(c.arguments);
            // Reached only when parsing threw nothing, which would otherwise pass unnoticed. The
            // message takes the first argument, so a row must not have an empty list.
            ADD_FAILURE() << c.arguments.front() << " was taken";
        } catch (const SimulatorError& error) {
            // Matches a part of the message, so the wording around it can change freely.
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
