// Reading the tuning record from JSON content: every field, defaults for fields left out, the
// authored file, each limit's own value accepted and the next refused, and the message for each
// kind of bad content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_files.h"
#include "scene/game_config_loader.h"

namespace {

using platform::ContentError;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kSource = "content/game_config.json";

// No MissingFields argument is passed, so fields left out are accepted and a test can write just
// the ones it is about.
GameConfig Read(const std::string& text) {
    return ReadGameConfig(text, kSource);
}

// The message of the ContentError that reading `text` throws; empty when it reads fine.
std::string ErrorOf(const std::string& text) {
    // Only a ContentError counts as a proper refusal; an exception of another type passes through
    // and fails the test.
    try {
        Read(text);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

// `part` written `times` times over.
std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

TEST(GameConfigLoaderTest, ReadsEveryField) {
    // The values also have to satisfy the rule across fields: 8 subdivisions make 64 cells, and at
    // most 6 fish in each gives 384, far below the limit of 10000.
    const GameConfig config = Read(R"({
        "cameraAngle": "ThirdPerson",
        "showJoystick": true,
        "fishCountInDivision": [2, 6, 9],
        "levelSize": 80,
        "subDivisions": 8,
        "drawingMinimalWorldDistance": 0.05,
        "fishSpeed": 2.5,
        "fishWanderDistance": 6,
        "fishIdleTime": 3,
        "fishFleeDistance": 7,
        "fishFleeSpeedMultiplier": 4,
        "fishEatHookTimeRange": [0.5, 2, 0],
        "catchDefaultDepletionSpeed": 0.3,
        "catchDepletionSpeedReferenceFishScale": 1.5,
        "fillAmountOnTap": 0.1,
        "currentPlayMode": "StopAll"
    })");
    // Numbers such as 0.05 have no exact binary form, so single floats are compared with a
    // tolerance of a few units in the last place. The vectors hold whole numbers and 0.5, which
    // are exact, and are compared directly.
    EXPECT_EQ(config.cameraAngle, CameraAngle::ThirdPerson);
    EXPECT_TRUE(config.showJoystick);
    EXPECT_EQ(config.fishCountInDivision, glm::vec3(2, 6, 9));
    EXPECT_FLOAT_EQ(config.levelSize, 80.0f);
    EXPECT_EQ(config.subDivisions, 8);
    EXPECT_FLOAT_EQ(config.drawingMinimalWorldDistance, 0.05f);
    EXPECT_FLOAT_EQ(config.fishSpeed, 2.5f);
    EXPECT_FLOAT_EQ(config.fishWanderDistance, 6.0f);
    EXPECT_FLOAT_EQ(config.fishIdleTime, 3.0f);
    EXPECT_FLOAT_EQ(config.fishFleeDistance, 7.0f);
    EXPECT_FLOAT_EQ(config.fishFleeSpeedMultiplier, 4.0f);
    EXPECT_EQ(config.fishEatHookTimeRange, glm::vec3(0.5f, 2, 0));
    EXPECT_FLOAT_EQ(config.catchDefaultDepletionSpeed, 0.3f);
    EXPECT_FLOAT_EQ(config.catchDepletionSpeedReferenceFishScale, 1.5f);
    EXPECT_FLOAT_EQ(config.fillAmountOnTap, 0.1f);
    // The play mode is a reference that may be empty, so it has to be checked before the value is
    // read through it.
    ASSERT_NE(config.CurrentPlayMode(), nullptr);
    EXPECT_EQ(config.CurrentPlayMode()->Value(), PlayMode::StopAll);
}

TEST(GameConfigLoaderTest, FieldsLeftOutKeepTheirDefaults) {
    const GameConfig config = Read(R"({"levelSize": 80})");
    // The expected values come from a default-constructed record, so changing a default does not
    // break this test. The play mode is the exception: left out, it has to be null.
    const GameConfig defaults;
    EXPECT_FLOAT_EQ(config.levelSize, 80.0f);
    EXPECT_EQ(config.subDivisions, defaults.subDivisions);
    EXPECT_EQ(config.fishCountInDivision, defaults.fishCountInDivision);
    EXPECT_FLOAT_EQ(config.fishSpeed, defaults.fishSpeed);
    EXPECT_EQ(config.cameraAngle, defaults.cameraAngle);
    EXPECT_EQ(config.CurrentPlayMode(), nullptr);
}

TEST(GameConfigLoaderTest, NullPlayModeLeavesTheReferenceEmpty) {
    // An explicit null is accepted and ends the same way as leaving the field out.
    EXPECT_EQ(Read(R"({"currentPlayMode": null})").CurrentPlayMode(), nullptr);
}

TEST(GameConfigLoaderTest, UnusedZOfTheRangesTakesAnyValue) {
    // Only x and y are limited. A z of -99 would break the lower limit of 0 if it were checked,
    // and 1e6 is far above the x and y beside it.
    const GameConfig config =
        Read(R"({"fishCountInDivision": [1, 5, -99], "fishEatHookTimeRange": [1, 4, 1e6]})");
    EXPECT_FLOAT_EQ(config.fishCountInDivision.z, -99.0f);
    EXPECT_FLOAT_EQ(config.fishEatHookTimeRange.z, 1e6f);
}

TEST(GameConfigLoaderTest, AuthoredFileLoadsWithinItsLimits) {
    // A value outside the limits would already throw here. The checks below are loose, so the
    // authored numbers can be tuned without touching the test, but the file has to name a play
    // mode.
    const platform::Asset<GameConfig> config = LoadGameConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_GT(config->levelSize, 0.0f);
    EXPECT_GE(config->subDivisions, 1);
    EXPECT_NE(config->CurrentPlayMode(), nullptr);
}

TEST(GameConfigLoaderTest, BadContentIsReportedWithFileFieldAndExpectation) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The cap on the highest count is 10000 divided by the number of cells, which is subDivisions
    // squared: 100 subdivisions make 10000 cells and a cap of 1, so 2 is refused; the default grid
    // has 25 cells and a cap of 400. The type's range is checked before the field's own limit:
    // 1e40 does not fit a float and 3000000000 does not fit an int, so they get the range message,
    // while 3e38 and 100000 fit and get the limit.
    const Case cases[] = {
        {R"({"levelSize": "big"})",
         R"(content/game_config.json: field 'levelSize': expected a number > 0 and <= 500, found "big")"},
        {R"({"levelSize": 0})",
         "content/game_config.json: field 'levelSize': expected a number > 0 and <= 500, found 0"},
        // Huge values are refused: they would hang the start (cells and fish by the billion) or
        // crash the navigation build.
        {R"({"levelSize": 3e38})",
         "content/game_config.json: field 'levelSize': expected a number > 0 and <= 500, found "
         "3e+38"},
        {R"({"subDivisions": 100000})",
         "content/game_config.json: field 'subDivisions': expected a whole number from 1 to 100, "
         "found 100000"},
        {R"({"subDivisions": 100, "fishCountInDivision": [1, 2, 0]})",
         "content/game_config.json: field 'fishCountInDivision': expected a highest count per "
         "cell of at most 1 (at most 10000 fish on the lake's 10000 cells), found [1,2,0]"},
        {R"({"fishCountInDivision": [1, 1e6, 0]})",
         "content/game_config.json: field 'fishCountInDivision': expected a highest count per "
         "cell of at most 400 (at most 10000 fish on the lake's 25 cells), found [1,1000000.0,0]"},
        {R"({"fishSpeed": -1})",
         "content/game_config.json: field 'fishSpeed': expected a number >= 0, found -1"},
        {R"({"fishSpeed": 1e40})",
         "content/game_config.json: field 'fishSpeed': expected a number within the range of a "
         "32-bit float, found 1e+40"},
        {R"({"fillAmountOnTap": 1.5})",
         "content/game_config.json: field 'fillAmountOnTap': expected a number from 0 to 1, found "
         "1.5"},
        {R"({"subDivisions": 2.5})",
         "content/game_config.json: field 'subDivisions': expected a whole number from 1 to 100, "
         "found 2.5"},
        {R"({"subDivisions": 0})",
         "content/game_config.json: field 'subDivisions': expected a whole number from 1 to 100, "
         "found 0"},
        {R"({"subDivisions": 3000000000})",
         "content/game_config.json: field 'subDivisions': expected a whole number within the "
         "range of a 32-bit integer, found 3000000000"},
        {R"({"subDivisions": -3000000000})",
         "content/game_config.json: field 'subDivisions': expected a whole number within the "
         "range of a 32-bit integer, found -3000000000"},
        {R"({"showJoystick": 1})",
         "content/game_config.json: field 'showJoystick': expected true or false, found 1"},
        {R"({"fishCountInDivision": [1, 5]})",
         "content/game_config.json: field 'fishCountInDivision': expected an array of 3 numbers "
         "[x, y, z], found [1,5]"},
        {R"({"fishEatHookTimeRange": "1-4"})",
         "content/game_config.json: field 'fishEatHookTimeRange': expected an array of 3 numbers "
         R"([x, y, z], found "1-4")"},
        {R"({"fishCountInDivision": [5, 1, 0]})",
         "content/game_config.json: field 'fishCountInDivision': expected an array [lowest, "
         "highest, unused] of numbers with 0 <= lowest <= highest, found [5,1,0]"},
        {R"({"fishEatHookTimeRange": [-1, 4, 0]})",
         "content/game_config.json: field 'fishEatHookTimeRange': expected an array [lowest, "
         "highest, unused] of numbers with 0 <= lowest <= highest, found [-1,4,0]"},
        {R"({"cameraAngle": "Side"})",
         R"(content/game_config.json: field 'cameraAngle': expected one of Follow, ThirdPerson, found "Side")"},
        {R"({"cameraAngle": 1})",
         "content/game_config.json: field 'cameraAngle': expected one of Follow, ThirdPerson, "
         "found 1"},
        {R"({"currentPlayMode": "Loop"})",
         "content/game_config.json: field 'currentPlayMode': expected one of StopSameLayer, "
         R"(StopAll, or null, found "Loop")"},
        {R"({"fishSpeed": 3, "fishSpeed": 4})",
         "content/game_config.json: field 'fishSpeed': appears more than once in the same object"},
        {"[]", "content/game_config.json: expected a JSON object at the top level, found []"},
    };
    for (const Case& bad : cases) {
        // The whole message is compared, so a change in the loader's wording has to be made here
        // as well.
        EXPECT_EQ(ErrorOf(bad.text), bad.message) << bad.text;
    }
}

TEST(GameConfigLoaderTest, EveryLimitAcceptsItsOwnValueAndRefusesTheOneJustPast) {
    // Strings rather than character pointers, because many of the texts are put together at run
    // time and have to outlive the expression that builds them.
    struct Case {
        std::string text;
        std::string message;  // empty: accepted
    };
    const std::string prefix = "content/game_config.json: field ";
    // The value limits come in pairs, one value accepted and one just past it refused. The lower
    // limit of levelSize is open: 0 is refused and 0.001 taken. In the nesting cases the outer
    // object counts as a level, so 63 brackets make 64 levels and 64 make one too many. The
    // refused array is the 64th, which is why its path has 63 indices. The found value is cut to
    // 57 brackets and three dots, 60 characters in all.
    std::vector<Case> cases = {
        {R"({"levelSize": 500})", ""},
        {R"({"levelSize": 500.001})",
         prefix + "'levelSize': expected a number > 0 and <= 500, found 500.001"},
        {R"({"levelSize": 0.001})", ""},
        {R"({"levelSize": 0})", prefix + "'levelSize': expected a number > 0 and <= 500, found 0"},
        // 100 x 100 cells of at most one fish: the lake's 10,000 fish.
        {R"({"subDivisions": 100, "fishCountInDivision": [1, 1, 0]})", ""},
        {R"({"subDivisions": 101, "fishCountInDivision": [1, 1, 0]})",
         prefix + "'subDivisions': expected a whole number from 1 to 100, found 101"},
        {R"({"subDivisions": 1})", ""},
        {R"({"subDivisions": 0})",
         prefix + "'subDivisions': expected a whole number from 1 to 100, found 0"},
        {R"({"subDivisions": 100, "fishCountInDivision": [1, 1.001, 0]})",
         prefix + "'fishCountInDivision': expected a highest count per cell of at most 1 (at most "
                  "10000 fish on the lake's 10000 cells), found [1,1.001,0]"},
        {R"({"fishCountInDivision": [1, 400, 0]})", ""},
        {R"({"fishCountInDivision": [1, 400.01, 0]})",
         prefix + "'fishCountInDivision': expected a highest count per cell of at most 400 (at "
                  "most 10000 fish on the lake's 25 cells), found [1,400.01,0]"},
        {R"({"fillAmountOnTap": 1})", ""},
        {R"({"fillAmountOnTap": 1.001})",
         prefix + "'fillAmountOnTap': expected a number from 0 to 1, found 1.001"},
        {R"({"fillAmountOnTap": 0})", ""},
        {R"({"fillAmountOnTap": -0.001})",
         prefix + "'fillAmountOnTap': expected a number from 0 to 1, found -0.001"},
        {R"({"catchDepletionSpeedReferenceFishScale": 0.001})", ""},
        {R"({"catchDepletionSpeedReferenceFishScale": 0})",
         prefix + "'catchDepletionSpeedReferenceFishScale': expected a number > 0, found 0"},
        // Objects and arrays nested 64 deep are read (and this field then refused for its kind);
        // one level more is refused as too deep.
        {R"({"levelSize": )" + Repeat("[", 63) + "1" + Repeat("]", 63) + "}",
         prefix + "'levelSize': expected a number > 0 and <= 500, found " + Repeat("[", 57) +
             "..."},
        {R"({"levelSize": )" + Repeat("[", 64) + "1" + Repeat("]", 64) + "}",
         prefix + "'levelSize" + Repeat("[0]", 63) +
             "': objects and arrays nested deeper than 64 levels"},
    };
    // These fields have a lower limit of 0, which is itself allowed, and no upper limit is tested
    // for them here.
    for (const char* field :
         {"drawingMinimalWorldDistance", "fishSpeed", "fishWanderDistance", "fishIdleTime",
          "fishFleeDistance", "fishFleeSpeedMultiplier", "catchDefaultDepletionSpeed"}) {
        cases.push_back({"{\"" + std::string(field) + "\": 0}", ""});
        cases.push_back({"{\"" + std::string(field) + "\": -0.001}",
                         prefix + "'" + field + "': expected a number >= 0, found -0.001"});
    }
    // Both ranges follow the same rule: lowest may equal highest, as in [2, 2, 0], but 2.001 over
    // 2 is refused. The counts stay far below the cap of 400 for the default grid, so the order of
    // the two numbers and the lower limit are what decides.
    for (const char* range : {"fishCountInDivision", "fishEatHookTimeRange"}) {
        const std::string expected = prefix + "'" + range +
                                     "': expected an array [lowest, highest, unused] of numbers "
                                     "with 0 <= lowest <= highest, found ";
        cases.push_back({"{\"" + std::string(range) + "\": [0, 0, 0]}", ""});
        cases.push_back(
            {"{\"" + std::string(range) + "\": [-0.001, 1, 0]}", expected + "[-0.001,1,0]"});
        cases.push_back({"{\"" + std::string(range) + "\": [2, 2, 0]}", ""});
        cases.push_back(
            {"{\"" + std::string(range) + "\": [2.001, 2, 0]}", expected + "[2.001,2,0]"});
    }
    for (const Case& c : cases) {
        // For an accepted case the expected message is empty, which is what ErrorOf gives when
        // nothing is thrown.
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
    }
}

TEST(GameConfigLoaderTest, LongValuesAreShortenedInMessagesOnCharacterBoundaries) {
    // The value is printed with its opening quote, so the quote and the "a" take 2 bytes and each
    // character after them 2 more. A cut at 57 bytes leaves 55 for those characters, which is 27
    // and a half. The half has to be dropped, giving 56 bytes and, with the dots, 59. Without the
    // "a" the cut would fall between two characters and the test would prove nothing.
    std::string longText = "a";  // puts the cut in the middle of a character
    for (int i = 0; i < 40; ++i) {
        longText += "\u00e9";  // a two-byte character
    }
    const std::string message = ErrorOf(R"({"levelSize": ")" + longText + "\"}");
    EXPECT_THAT(message, StartsWith("content/game_config.json: field 'levelSize': expected a "
                                    "number > 0 and <= 500, found \"a\u00e9"));
    // A whole character has to stand before the dots; a cut through its two bytes would not match.
    EXPECT_THAT(message, ::testing::EndsWith("\u00e9..."));
    // The 8 skips the length of ", found ", so only the printed value is measured, in bytes and
    // with its dots.
    EXPECT_LE(message.substr(message.find(", found ") + 8).size(), 60u);
}

TEST(GameConfigLoaderTest, HostileFilesAreRefusedWithoutAFault) {
    // `what` is printed on failure in place of the text, which can be a million characters long.
    // The messages are matched in part, since the path or the position around them is not the
    // point. The first text never closes its brackets, so the depth has to be refused before the
    // parser reaches the end and complains about that instead. 1e3100 is far past the largest
    // double, about 1.8e308, and the bytes FF and FE occur nowhere in valid UTF-8.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        // Each level of nesting kept its path while parsing: time and memory grew with the
        // square of the depth, and this file never finished.
        {"deep nesting", std::string(200000, '['), "nested deeper than 64 levels"},
        {"deep nesting in a field",
         R"({"levelSize": )" + std::string(100, '[') + "1" + std::string(100, ']') + "}",
         "field 'levelSize[0][0]"},
        // The parser's out-of-range error escaped as another kind of error, without the file.
        {"a number past the range of a double", R"({"levelSize": 1e3100})",
         "content/game_config.json: not valid JSON: number overflow parsing '1e3100'"},
        {"invalid UTF-8", "{\"cameraAngle\": \"\xff\xfe\"}", "ill-formed UTF-8"},
        {"a very long field name", "{\"" + std::string(1000000, 'x') + "\": 1}", "unknown field"},
    };
    for (const auto& c : cases) {
        // This also checks the type of the error: ErrorOf catches nothing but ContentError, so an
        // exception of the parser's own would fail the test.
        EXPECT_THAT(ErrorOf(c.text), HasSubstr(c.message)) << c.what;
    }
}

TEST(GameConfigLoaderTest, UnknownFieldIsReportedWithTheKnownOnes) {
    // A misspelt name has to be refused, because fields left out are accepted: if it were ignored,
    // fishSpeed would keep its default without a word. Just the start and the end of the list of
    // known fields are compared, so a field added in between does not break the test.
    const std::string message = ErrorOf(R"({"fishSped": 3})");
    EXPECT_THAT(message, StartsWith("content/game_config.json: field 'fishSped': unknown field; "
                                    "the known fields here are cameraAngle, showJoystick,"));
    EXPECT_THAT(message, HasSubstr("fillAmountOnTap, currentPlayMode"));
}

TEST(GameConfigLoaderTest, MalformedJsonIsReportedWithItsPosition) {
    // An empty text, a missing value, a trailing comma and a comment: JSON allows none of them,
    // and the loader makes no exception for the last two. The check stops before the line number,
    // so the position itself is not compared.
    for (const char* text : {"", "{\"levelSize\": }", "{\"levelSize\": 5,}", "{ // note\n}"}) {
        EXPECT_THAT(ErrorOf(text), StartsWith("content/game_config.json: not valid JSON: parse "
                                              "error at line "))
            << text;
    }
}

}  // namespace
