// The balance report: one row and one box per authored sub-level, an SVG that is well-formed
// XML, a slow tapper losing more fish than a quick one, and the options it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/balance.h"
#include "sim/balance_report.h"
#include "sim/scenario_runner.h"
#include "sim_fixture.h"
#include "sim_process.h"
#include "storage/temp_folder.h"

namespace {

using ::testing::HasSubstr;

// Sets just the content folder; the other options keep their defaults.
SimOptions AuthoredGame() {
    SimOptions game;
    game.contentDir = AuthoredContent();
    return game;
}

// A file that cannot be opened gives an empty string, so a missing report fails in the checks on
// its text.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The name of the first element whose end tag is missing or does not match, "" when every
// element of `xml` is closed in order and one root holds them all; "<root>" for text outside it.
std::string FirstUnmatchedTag(const std::string& xml) {
    // Names of the elements still open, innermost last.
    std::vector<std::string> open;
    int roots = 0;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const std::size_t end = xml.find('>', at);
        if (end == std::string::npos) {
            return "<unterminated>";
        }
        const std::string tag = xml.substr(at + 1, end - at - 1);
        // Declarations such as <?xml ...?> open no element and do not count as a root.
        if (tag.front() == '?' || tag.front() == '!') {
            continue;
        }
        // An end tag must name the innermost open element. In <svg><g></svg> that is g, so the
        // result is "svg", the end tag that did not fit.
        if (tag.front() == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                return tag.substr(1);
            }
            open.pop_back();
            continue;
        }
        // A start tag met while nothing is open begins a root, and a second one is an error.
        // Self-closing tags count too, which is why <svg/><svg/> gives "<root>".
        if (open.empty() && ++roots > 1) {
            return "<root>";
        }
        // The name ends at the first space or newline, so attributes are dropped; a tag without
        // either is kept whole.
        if (tag.back() != '/') {
            open.push_back(tag.substr(0, tag.find_first_of(" \n")));
        }
    }
    return open.empty() ? "" : open.back();
}

TEST(BalanceReportTest, OnThreeSeedsHasOneRowAndOneBoxPerAuthoredSubLevel) {
    const BalanceResult result = RunBalance(AuthoredGame(), 3, 4.0);
    // The expected count comes from the levels in the result, so adding a sub-level to the content
    // needs no change here.
    int authored = 0;
    for (const Sublevel& level : result.levels.levels) {
        authored += static_cast<int>(level.objectives.size());
    }
    ASSERT_EQ(result.runs.size(), static_cast<std::size_t>(authored) * 3);

    const platform::TempFolder folder;
    // Neither folder exists yet, so writing the report has to create both.
    BalanceReportFiles files(folder.Path() / "made" / "here");
    const std::vector<SubLevelBalance> rows = SummariseBalance(result);
    files.Write(rows, 3, 4.0);

    const std::string table = ReadText(files.Table());
    // Counts lines that begin with a bar and a space. The line between header and rows must not
    // begin that way, or the total would be one higher.
    EXPECT_EQ(Count(table, "\n| "), authored + 1) << "a header and one row each:\n" << table;
    EXPECT_THAT(table, HasSubstr("| 1 | 1 | Catch 1 small blue fish | "));
    EXPECT_THAT(table, HasSubstr("means per run"));
    // Counts sub-levels completed on at least one of the three seeds, not completed runs.
    int completed = 0;
    for (const SubLevelBalance& row : rows) {
        EXPECT_EQ(row.tried, 3) << row.objective;
        completed += row.completed > 0 ? 1 : 0;
    }
    EXPECT_EQ(completed, authored) << "a player tapping 4 times a second completes every one";

    const std::string chart = ReadText(files.Chart());
    EXPECT_EQ(FirstUnmatchedTag(chart), "") << chart;
    EXPECT_THAT(chart, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_EQ(Count(chart, "<rect class=\"box\""), authored);
    EXPECT_EQ(Count(chart, "class=\"median\""), authored);
}

// Tests the helper itself, since a checker that always returned "" would let any chart pass.
TEST(BalanceReportTest, TheXmlCheckFindsBrokenNesting) {
    EXPECT_EQ(FirstUnmatchedTag("<?xml version=\"1.0\"?><svg><g><line/></g></svg>"), "");
    EXPECT_EQ(FirstUnmatchedTag("<svg><g></svg>"), "svg");
    EXPECT_EQ(FirstUnmatchedTag("<svg><g>"), "g");
    EXPECT_EQ(FirstUnmatchedTag("<svg/><svg/>"), "<root>");
}

TEST(BalanceReportTest, QuantilesInterpolateBetweenRuns) {
    const std::vector<double> times = {10.0, 20.0, 30.0, 40.0, 50.0};
    EXPECT_DOUBLE_EQ(Quantile(times, 0.5), 30.0);
    // Five values span four steps, so 0.9 falls at position 3.6: 40 plus 0.6 of the way to 50 is
    // 46.
    EXPECT_DOUBLE_EQ(Quantile(times, 0.9), 46.0);
    EXPECT_DOUBLE_EQ(Quantile({7.0}, 0.9), 7.0);
}

// A player tapping 3 times a second cannot keep the gauge up; one tapping 8 times can. Totals over
// four seeds of the first sub-level, each run cut at 45 s of game time.
TEST(BalanceRunTest, MoreFishGetAwayWithThreeTapsASecondThanWithEight) {
    // Both speeds play the same four seeds, so the totals differ through the tapping rate alone.
    int slowEscapes = 0;
    int quickEscapes = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        slowEscapes += PlayBalanceRun(AuthoredGame(), 3.0, 0, 0, seed, 45.0).escapes;
        quickEscapes += PlayBalanceRun(AuthoredGame(), 8.0, 0, 0, seed, 45.0).escapes;
    }
    EXPECT_GT(slowEscapes, quickEscapes);
    // Keeps the comparison from passing on a tiny difference, such as one escape against none.
    EXPECT_GE(slowEscapes, 4) << "about one a run at least";
}

TEST(BalanceRunTest, TheSameSeedGivesTheSameRun) {
    const BalanceRun first = PlayBalanceRun(AuthoredGame(), 4.0, 1, 0, 2);
    const BalanceRun again = PlayBalanceRun(AuthoredGame(), 4.0, 1, 0, 2);
    EXPECT_TRUE(first.completed);
    // Times are compared exactly, without a tolerance, because a repeated seed must reproduce the
    // run and not merely come close.
    EXPECT_EQ(first.time, again.time);
    EXPECT_EQ(first.catches, again.catches);
    EXPECT_EQ(first.escapes, again.escapes);
}

// The argument "FILE" is a placeholder: the temporary folder's path is not known when the table is
// built, so the test fills it in.
struct BadBalanceOption {
    std::vector<std::string> arguments;
    const char* message;
};

class BadBalanceOptionTest : public ::testing::TestWithParam<BadBalanceOption> {};

TEST_P(BadBalanceOptionTest, ExitsTwoWithAMessage) {
    const platform::TempFolder folder;
    // A plain file stands where --out needs a parent folder, so "a-file/out" cannot be created,
    // whatever permissions the user running the test has.
    std::ofstream(folder.Path() / "a-file") << "not a folder";
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(argument == "FILE" ? (folder.Path() / "a-file" / "out").string()
                                               : argument);
    }
    // Passes the arguments to a simulator process, so the exit code and error text are those a
    // caller would get.
    const SimRun run = RunSimProcess(arguments);
    EXPECT_EQ(run.exitCode, kExitBadInput) << run.output;
    EXPECT_THAT(run.errors, HasSubstr(GetParam().message));
}

// The value -1 begins with a dash, yet it must be reported as a bad number and not taken for
// another option. The last two rows use acceptable options in combinations that are refused.
INSTANTIATE_TEST_SUITE_P(
    Options, BadBalanceOptionTest,
    ::testing::Values(
        BadBalanceOption{{"--balance", "0"}, "--balance expects a number of seeds >= 1, not '0'"},
        BadBalanceOption{{"--balance", "1", "--taps-per-second", "-1"},
                         "--taps-per-second expects taps a second from 0.5 to 20, not '-1'"},
        BadBalanceOption{{"--balance", "1", "--out", "FILE"},
                         "--out expects a folder that can be written"},
        BadBalanceOption{{"--out", "somewhere"}, "need --balance"},
        BadBalanceOption{{"--balance", "1", "--autoplay", "1"}, "cannot be used together"}));

}  // namespace
