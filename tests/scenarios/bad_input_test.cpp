// What the simulator says about bad input: each bad scenario line stops the run with its line
// number and what was expected, and each kind of bad content file stops the start with the file,
// the field and what was expected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "sim_fixture.h"

namespace {

using ::testing::HasSubstr;

// One row of the table below. The bad line is appended directly to `before`, so a non-empty
// `before` must end with a newline, or the two would merge into one line. The message is matched
// as a substring, so a row may quote just the part that matters.
struct BadLine {
    const char* before;  // lines run first, all fine
    const char* line;
    const char* message;
};

class BadScenarioLineTest : public SimTest, public ::testing::WithParamInterface<BadLine> {};

// Builds a whole scenario around the bad line and checks the exit code, the error text and the
// normal output of a single run.
TEST_P(BadScenarioLineTest, StopsTheRunWithTheLineNumberAndWhatWasExpected) {
    Make();
    const BadLine& bad = GetParam();
    // The comment and the blank line in front make sure that skipped lines still count towards the
    // reported number.
    const std::string before = std::string("# a comment\n\n") + bad.before;
    const int badLine = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    // The dump placed after the bad line would print something if the run went on, so the empty
    // output checked below shows that it stopped. For the same reason the lines in `before` must
    // print nothing themselves.
    EXPECT_EQ(Run(before + bad.line + "\ndump\n"), kExitBadInput);
    EXPECT_THAT(errors.str(), HasSubstr("line " + std::to_string(badLine) + ": "));
    EXPECT_THAT(errors.str(), HasSubstr(bad.message));
    EXPECT_EQ(out.str(), "") << "nothing after the bad line runs";
}

// Rows with an empty `before` also show that their command is checked without a started game.
// Limits are tried from both sides where there are two: a frame time of 0 is too small and 0.5 too
// large. The quoted-word rows cover missing quotes, a percent sign followed by one digit or by
// letters that are not hexadecimal, and a quote that is never closed.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScenarioLineTest,
    ::testing::Values(
        BadLine{"", "jump 3", "unknown command 'jump'"},
        BadLine{"", "frames 3", "frames: the game is not started yet (use start)"},
        BadLine{"", "click IceCuttingButton", "not started"},
        BadLine{"start\n", "start", "already started"},
        BadLine{"start\n", "frames", "frames expects 1 argument"},
        BadLine{"start\n", "frames -2", "expects a whole number >= 0, not '-2'"},
        BadLine{"start\n", "wait soon", "expects a number, not 'soon'"},
        BadLine{"", "frame-time 0", "frame-time expects seconds > 0 and <= 0.33333334"},
        BadLine{"", "frame-time 0.5", "frame-time expects seconds > 0 and <= 0.33333334"},
        BadLine{"", "frame-time", "frame-time expects 1 argument"},
        BadLine{"start\n", "tap 10", "tap expects 2 arguments"},
        BadLine{"start\n", "click NoSuchButton", "no active widget is named 'NoSuchButton'"},
        BadLine{"start\n", "click ContinueFishingButton", "no active widget"},
        BadLine{"start\n", "joystick 2 0", "joystick expects two axes from -1 to 1"},
        BadLine{"start\n", "draw-loop 0 0 0 10", "radius > 0 and at least 3 points"},
        BadLine{"start\n", "draw-loop 0 0 1 2", "expects a whole number >= 3"},
        BadLine{"start\n", "fish Green Small 0 0", "one of Blue, Pink, Yellow, not 'Green'"},
        BadLine{"start\n", "fish Blue Huge 0 0", "not 'Huge'"},
        BadLine{"", "config noSuchField 1", "unknown field 'noSuchField'; the fields are"},
        BadLine{"", "config levelSize big", "config levelSize expects a number, not 'big'"},
        BadLine{"", "config fishCountInDivision 1 2", "expects three numbers x y z"},
        BadLine{"", "config showJoystick yes", "expects true or false, not 'yes'"},
        BadLine{"", "config cameraAngle 2", "expects 0 (Follow) or 1 (ThirdPerson), not '2'"},
        BadLine{"", "config subDivisions 2.5", "expects a whole number, not '2.5'"},
        BadLine{"", "store blob KEY 1", "expects the kind int, float or text, not 'blob'"},
        BadLine{"", "store int KEY many", "int expects a whole number, not 'many'"},
        BadLine{"", "store-exact int KEY 1", "expects a quoted word, not 'KEY'"},
        BadLine{"", "store-exact text \"KEY\" \"a%2\"", "expects a quoted word, not '\"a%2\"'"},
        BadLine{"", "store-exact text \"KEY\" \"a%zz\"", "expects a quoted word"},
        BadLine{"", "store-exact text \"KEY\" \"a", "expects a quoted word"},
        BadLine{"", "store-exact float \"KEY\" fast", "float expects a number, not 'fast'"},
        BadLine{"", "store-exact blob \"KEY\" 1", "expects the kind int, float or text"},
        BadLine{"", "dump extra", "dump expects 0 arguments"}));

// The counterpart to the bad lines: a scenario that mixes settings, stored values and play must
// reach its end, and its effects are then read from the output, the store and the loaded config.
TEST_F(SimTest, GoodLinesRunInOrderAndDumpPrintsOneLineEach) {
    Make();
    EXPECT_EQ(Run("   # comments and blank lines are skipped\n\n"
                  "config levelSize 30\n"
                  "config showJoystick true\n"
                  "config fishCountInDivision 0 1 0\n"
                  "config cameraAngle 1\n"
                  "store text NOTE two words\n"
                  "store float SPEED 2.5\n"
                  "dump\n"
                  "start\n"
                  "joystick 0.5 -0.5\n"
                  "frames 2\n"
                  "dump\n"),
              kExitDone)
        << errors.str();
    // Two dump commands must give exactly two newlines, which also proves that the other commands
    // print nothing. This is an ASSERT because the parsing below relies on the first line being a
    // complete JSON object.
    const std::string dumps = out.str();
    ASSERT_EQ(std::count(dumps.begin(), dumps.end(), '\n'), 2);
    // The first dump ran before `start`, so its frame is 0 and it has no camera; the camera check
    // at the end covers the state after the start.
    const auto before = nlohmann::json::parse(dumps.substr(0, dumps.find('\n')));
    EXPECT_EQ(before["frame"], 0);
    EXPECT_FALSE(before.contains("camera")) << "no scene before the start";
    // Text after the key is kept whole, including the space in "two words". The config commands
    // write to this same store, each field under its own name.
    const platform::KeyValueStore& store = sim().GetEngine().Store();
    EXPECT_EQ(store.GetString("NOTE", ""), "two words");
    EXPECT_FLOAT_EQ(store.GetFloat("SPEED", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("levelSize", 0.0f), 30.0f) << "stored as the editor does";
    // A vector is stored as text with its parts joined by a bar, and a boolean as the integer 1,
    // so these checks pin the stored format as well as the values.
    EXPECT_EQ(store.GetString("fishCountInDivision", ""), "0|1|0");
    EXPECT_EQ(store.GetInt("showJoystick", 0), 1);
    // The same settings must also reach the config the game uses, where the number 1 has become
    // the enum value ThirdPerson.
    const GameConfig& config = *sim().Content().config;
    EXPECT_FLOAT_EQ(config.levelSize, 30.0f);
    EXPECT_TRUE(config.showJoystick);
    EXPECT_EQ(config.cameraAngle, CameraAngle::ThirdPerson);
    EXPECT_EQ(Dump()["camera"], "ftueCam");
}

// ---- Bad content ------------------------------------------------------------------------------

struct BadContent {
    // Path relative to the content folder.
    const char* file;
    std::optional<std::string> text;  // nothing: the file is missing
    // Matched as a substring of the exception's text, so a row can leave out the file name or the
    // end of the message.
    const char* message;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// must stay in the same namespace as BadContent. Without it a failing case would be shown as raw
// bytes.
void PrintTo(const BadContent& bad, std::ostream* os) {
    *os << bad.file << ": " << bad.message;
}

class BadContentTest : public SimTest, public ::testing::WithParamInterface<BadContent> {
  protected:
    // GoogleTest builds a new fixture for each case, so the damage done for one row is not carried
    // into the next through this member.
    TempFolder content;
};

// Starts from a full copy of the authored content and spoils one file, so that file is the only
// difference from content the game accepts.
TEST_P(BadContentTest, StopsTheStartNamingTheFileTheFieldAndWhatWasExpected) {
    std::filesystem::copy(AuthoredContent(), content.Path(),
                          std::filesystem::copy_options::recursive);
    const BadContent& bad = GetParam();
    const std::filesystem::path file = content.Path() / bad.file;
    if (!bad.text) {
        std::filesystem::remove(file);
    } else {
        // Opening the stream empties the copied file, so the row's text replaces it entirely. The
        // temporary stream is closed at the end of this statement, which puts the text on disk
        // before Make reads it.
        std::ofstream(file) << *bad.text;
    }
    try {
        Make(content.Path());
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "the content was accepted";
    } catch (const platform::ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr(bad.message));
        const std::string message = error.what();
        // Accepts bytes from 0x20 to 0x7e, which rules out line breaks, escape characters and
        // anything beyond ASCII. The rows with binary bytes depend on this: their bytes must come
        // back as text such as \x8c.
        EXPECT_TRUE(std::all_of(message.begin(), message.end(), [](unsigned char c) {
            return c >= 0x20 && c < 0x7f;
        })) << "a message for the terminal, quoting the file's bytes printably";
    }
}

// A bare JSON member without surrounding braces, ready to be placed inside the object that Fish
// builds.
constexpr const char* kTints =
    R"("tints": {"Blue": [0, 0, 1, 1], "Pink": [1, 0, 1, 1], "Yellow": [1, 1, 0, 1]})";

// Both arguments are pasted in as JSON text. `tints` must hold a member, because commas stand on
// both sides of it; `species` may be one or more objects separated by commas.
std::string Fish(const std::string& tints, const std::string& species) {
    return R"({"fishSpawnHeight": -1, )" + tints + R"(, "species": [)" + species + "]}";
}

// The radius is passed as text and inserted without quotes, so it becomes a JSON number, and a row
// can spoil it with "0".
std::string Species(const std::string& color, const std::string& sensingRadius = "2") {
    return R"({"name": "A", "rarity": "Common", "templateColor": ")" + color +
           R"(", "color": [1, 1, 1, 1], "sizeRange": [1, 2], "sensingRadius": )" + sensingRadius +
           R"(, "model": "assets/fish_0.glb"})";
}

// Covers each required colour once, so a row using it gets past the colour check. An object
// appended after it has index 3, hence species[3] in the messages below. It must be defined before
// kBadContent, which uses it during initialisation.
const std::string kAllColors = Species("Blue") + "," + Species("Pink") + "," + Species("Yellow");

// Some rows fail while parsing and others only when a field is checked. The two levels.json rows
// with odd bytes show the difference: 0x8c cannot begin a JSON value, whereas 0xc2 0x85 is valid
// UTF-8 for a control character, so that file parses and the field check has to quote it
// printably.
const std::vector<BadContent> kBadContent = {
    {"fish.json", std::nullopt, "content/fish.json"},
    {"gear.json", "{\"poles\": [", "content/gear.json: not valid JSON"},
    {"cameras.json", std::nullopt, "content/cameras.json"},
    {"cameras.json", R"({"cameras": []})",
     "content/cameras.json: field 'cameras': expected a list of at least 6 objects"},
    {"levels.json", "\x8c\x01\x1b[31m binary",
     "content/levels.json: not valid JSON: parse error "
     "at line 1, column 1: syntax error while parsing value - invalid literal; last read: '\\x8c'"},
    {"levels.json", "{\"levels\": \"\xc2\x85\"}",
     "field 'levels': expected a list of objects, "
     "found \"\\xc2\\x85\""},
    {"gear.json",
     R"({"poles": [{"name": "P", "color": [1, 1, 1, 1], "model": "assets/pole_0.glb"}]})",
     "content/gear.json: field 'baits': expected a list of at least 1 object"},
    {"gear.json",
     R"({"poles": [{"name": "P", "color": [1, 1, 1]}], "baits": [{"name": "B", "color": [0, 0, 0, 1]}]})",
     "field 'poles[0].color': expected an array of 4 numbers [r, g, b, a], each from 0 to 1"},
    {"fish.json", Fish(kTints, Species("Blue") + "," + Species("Pink")),
     "field 'species': expected species whose templates carry every fish colour; none is Yellow"},
    {"fish.json",
     Fish(R"("tints": {"Blue": [0, 0, 1, 1], "Pink": [1, 0, 1, 1], "Yellow": [2, 1, 0, 1]})",
          kAllColors),
     "field 'tints.Yellow': expected an array of 4 numbers [r, g, b, a], each from 0 to 1"},
    {"fish.json", Fish(R"("tints": {"Blue": [0, 0, 1, 1], "Pink": [1, 0, 1, 1]})", kAllColors),
     "field 'tints.Yellow': expected an array of 4 numbers [r, g, b, a], each from 0 to 1, but "
     "the field is missing"},
    {"fish.json",
     Fish(
         kTints,
         kAllColors +
             R"(,{"rarity": "Common", "templateColor": "Blue", "color": [1, 1, 1, 1], "sizeRange": [1, 2], "sensingRadius": 2})"),
     "field 'species[3].name': expected the species' name, a text in quotes, but the field is "
     "missing"},
    {"fish.json", Fish(kTints, kAllColors + "," + Species("Green")),
     "field 'species[3].templateColor': expected one of Blue, Pink, Yellow"},
    {"fish.json", Fish(kTints, kAllColors + "," + Species("Blue", "0")),
     "field 'species[3].sensingRadius': expected a number > 0"},
    {"fish.json", R"({"fishSpawnHeight": 1})", "field 'fishSpawnHeight': expected the lake bed's"},
    {"levels.json", R"({"levels": [], "randomObjectives": {"objectives": [{"fishCount": "two"}]}})",
     "content/levels.json: field 'randomObjectives.objectives[0].fishCount': expected a whole "
     "number"},
    {"game_config.json", R"({"cameraAngle": "Follow"})",
     "content/game_config.json: field 'showJoystick': expected true or false, but the field is "
     "missing"},
    {"game_config.json", R"({"levelSize": -5})",
     "content/game_config.json: field 'levelSize': expected a number > 0 and <= 500, found -5"},
};

// Cases are named by their position in the list, so inserting a row in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Files, BadContentTest, ::testing::ValuesIn(kBadContent));

}  // namespace
