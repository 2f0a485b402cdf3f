// Reading levels and the objective pool from JSON content: the authored file, every objective
// field, shared objective records, the limits, and the message for each kind of bad content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content_files.h"
#include "scene/levels_loader.h"

namespace {

using platform::ContentError;
using ::testing::StartsWith;

// Stands at the front of the messages. The expected texts below spell it out in full, so a change
// here has to be made there too.
constexpr const char* kSource = "content/levels.json";

// A valid objective, to build content around.
const std::string kObjective =
    R"({"fishCount": 2, "fishesColor": "Pink", "fishSize": "Medium",
        "objectiveShortDescription": "Catch 2 medium pink fish",
        "objectiveLongDescription": "The cook needs 2 medium pink fish for the soup!",
        "character": "Cook", "reward": "FishingBait"})";

// Gives a bare JSON member without outer braces, so that WithPool can put another member in front
// of it.
std::string Pool() {
    return std::string(R"("randomObjectives": {"objectives": [)") + kObjective + "]}";
}

// Builds a whole document. The argument is a bare member, name included, such as "levels": [...].
// The pool is added because a document without randomObjectives is refused. For an empty argument
// no comma is written, since a leading one would be broken JSON.
std::string WithPool(const std::string& levels) {
    return "{" + (levels.empty() ? "" : levels + ", ") + Pool() + "}";
}

// Turns the outcome of a read into a text to compare: the message of a ContentError, or an empty
// string when the content is accepted. An exception of another type is not caught here and fails
// the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        ReadLevels(text, kSource);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

TEST(LevelsLoaderTest, ReadsEveryObjectiveField) {
    const LevelsContent content = ReadLevels(
        WithPool(std::string(R"("levels": [{"objectives": [)") + kObjective + "]}]"), kSource);
    // The sizes are asserted, not just expected, because the indexing below would run past an
    // empty list.
    ASSERT_EQ(content.levelsData.levels.size(), 1u);
    ASSERT_EQ(content.levelsData.levels[0].objectives.size(), 1u);
    const LevelObjective& objective = *content.levelsData.levels[0].objectives[0];
    EXPECT_EQ(objective.fishCount, 2);
    EXPECT_EQ(objective.fishesColor, FishColorTarget::Pink);
    EXPECT_EQ(objective.fishSize, FishSize::Medium);
    EXPECT_EQ(objective.objectiveShortDescription, "Catch 2 medium pink fish");
    EXPECT_EQ(objective.objectiveLongDescription,
              "The cook needs 2 medium pink fish for the soup!");
    EXPECT_EQ(objective.character, Characters::Cook);
    EXPECT_EQ(objective.reward, Rewards::FishingBait);
    EXPECT_EQ(content.randomObjectives.objectives.size(), 1u);
}

// A document with fishCount alone is enough. The enum fields are compared with a freshly made
// LevelObjective, not with fixed values, so changing a default in the type does not fail this
// test.
TEST(LevelsLoaderTest, ObjectiveFieldsLeftOutKeepTheirDefaults) {
    const LevelsContent content =
        ReadLevels(R"({"randomObjectives": {"objectives": [{"fishCount": 1}]}})", kSource);
    const LevelObjective& objective = *content.randomObjectives.objectives.at(0);
    const LevelObjective defaults;
    EXPECT_EQ(objective.fishesColor, defaults.fishesColor);
    EXPECT_EQ(objective.fishSize, defaults.fishSize);
    EXPECT_EQ(objective.objectiveLongDescription, "");
    EXPECT_EQ(objective.reward, defaults.reward);
    // No authored levels: every level is made up from the pool.
    EXPECT_TRUE(content.levelsData.levels.empty());
}

TEST(LevelsLoaderTest, AuthoredLevelsCanAllBeMet) {
    const LevelsContent content = LoadLevels();
    ASSERT_FALSE(content.levelsData.levels.empty());
    ASSERT_FALSE(content.randomObjectives.objectives.empty());
    // Gathered over the levels and the pool together, so a reward counts as present when either of
    // them offers it.
    std::set<Rewards> rewards;
    // Holds authored and pool objectives to the same rules. An ASSERT in here would leave just the
    // lambda, not the test.
    auto check = [&rewards](const LevelObjective& objective) {
        EXPECT_GE(objective.fishCount, 1);
        EXPECT_NE(objective.fishesColor, FishColorTarget::Different);
        EXPECT_FALSE(objective.objectiveShortDescription.empty());
        EXPECT_FALSE(objective.objectiveLongDescription.empty());
        rewards.insert(objective.reward);
    };
    for (const Sublevel& level : content.levelsData.levels) {
        // A level with no objectives would pass through the inner loop without a single check.
        ASSERT_FALSE(level.objectives.empty());
        for (const auto& objective : level.objectives) {
            check(*objective);
        }
    }
    for (const auto& objective : content.randomObjectives.objectives) {
        check(*objective);
    }
    EXPECT_TRUE(rewards.contains(Rewards::FishingPole));
    EXPECT_TRUE(rewards.contains(Rewards::FishingBait));
}

// Compares the whole message, so rewording one in the reader means changing it here as well. Paths
// count from 0: levels[0].objectives[1] is the second objective of the first level.
TEST(LevelsLoaderTest, BadContentIsReportedWithFileFieldAndExpectation) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A missing field, a value of the wrong type and an empty list get different endings. The
    // value found is quoted back as JSON, so "Purple" keeps its quotes while 3 and [] stand bare.
    // The last case gives fishCount twice, with 1 and 2, both valid alone: the read fails instead
    // of letting one of them win.
    const Case cases[] = {
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 0}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].fishCount': expected a whole number "
         ">= 1, found 0"},
        {WithPool(R"("levels": [{"objectives": [{"fishesColor": "Blue"}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].fishCount': expected a whole number "
         ">= 1, but the field is missing"},
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 1, "fishesColor": "Different"}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].fishesColor': expected a colour "
         "some fish have (Different accepts none, so the objective could never be met), found "
         "\"Different\""},
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 1, "fishesColor": "Purple"}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].fishesColor': expected one of "
         "Yellow, Pink, Blue, Different, Any, found \"Purple\""},
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 1, "fishSize": 1}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].fishSize': expected one of Small, "
         "Medium, Big, found 1"},
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 1, "character": "Penguin"}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].character': expected one of "
         "Fisherman, Builder, Cook, PenguinFamily, None, found \"Penguin\""},
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 1, "reward": "Gold"}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].reward': expected one of None, "
         "UnlockIsland, FishingPole, FishingBait, found \"Gold\""},
        {WithPool(
             R"("levels": [{"objectives": [{"fishCount": 1, "objectiveShortDescription": 3}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].objectiveShortDescription': "
         "expected a text in quotes, found 3"},
        {WithPool(R"("levels": [{"objectives": []}])"),
         "content/levels.json: field 'levels[0].objectives': expected a list of at least 1 "
         "object, found []"},
        {WithPool(R"("levels": [{}])"),
         "content/levels.json: field 'levels[0].objectives': expected a list of at least 1 "
         "object, but the field is missing"},
        {WithPool(R"("levels": {"objectives": []})"),
         "content/levels.json: field 'levels': expected a list of objects, found "
         "{\"objectives\":[]}"},
        {WithPool(R"("levels": [3])"),
         "content/levels.json: field 'levels[0]': expected an object, found 3"},
        {R"({"levels": []})",
         "content/levels.json: field 'randomObjectives': expected an object {\"objectives\": "
         "[...]} with at least 1 objective, for the levels made up after the authored ones, but "
         "the field is missing"},
        {R"({"randomObjectives": {"objectives": []}})",
         "content/levels.json: field 'randomObjectives.objectives': expected a list of at least 1 "
         "object, found []"},
        {R"({"randomObjectives": []})",
         "content/levels.json: field 'randomObjectives': expected an object, found []"},
        {WithPool(
             R"("levels": [{"objectives": [{"fishCount": 1}, {"fishCount": 1, "fishCount": 2}]}])"),
         "content/levels.json: field 'levels[0].objectives[1].fishCount': appears more than once "
         "in the same object"},
    };
    for (const Case& bad : cases) {
        // The JSON is printed on a mismatch to show which case failed. Content wrongly accepted
        // shows up as an empty string.
        EXPECT_EQ(ErrorOf(bad.text), bad.message) << bad.text;
    }
}

// Limits come in pairs, the smallest accepted value and the one below it: a fishCount of 1 passes
// and 0 is refused, a pool of one objective passes and an empty one is refused.
TEST(LevelsLoaderTest, EveryLimitAcceptsItsOwnValueAndRefusesTheOneJustPast) {
    struct Case {
        std::string text;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 1}]}])"), ""},
        {WithPool(R"("levels": [{"objectives": [{"fishCount": 0}]}])"),
         "content/levels.json: field 'levels[0].objectives[0].fishCount': expected a whole number "
         ">= 1, found 0"},
        {R"({"randomObjectives": {"objectives": [{"fishCount": 1}]}})", ""},
        {R"({"randomObjectives": {"objectives": []}})",
         "content/levels.json: field 'randomObjectives.objectives': expected a list of at least 1 "
         "object, found []"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
    }
}

// Names are matched by case, so fishcount is not taken for fishCount. That object also lacks the
// required fishCount, yet the unknown name is what gets reported; the other way round, a typing
// slip would show as a missing field.
TEST(LevelsLoaderTest, UnknownFieldIsReportedWithItsPath) {
    EXPECT_THAT(
        ErrorOf(WithPool(R"("levels": [{"objectives": [{"fishCount": 1}, {"fishcount": 1}]}])")),
        StartsWith("content/levels.json: field 'levels[0].objectives[1].fishcount': unknown "
                   "field; the known fields here are fishCount, fishesColor,"));
    // The slip is at the top level, so the path is the bare name. If it were ignored, the file
    // would read as one with no authored levels, which is valid content.
    EXPECT_THAT(ErrorOf(WithPool(R"("level": [])")),
                StartsWith("content/levels.json: field 'level': unknown field; the known fields "
                           "here are levels, randomObjectives"));
}

}  // namespace
