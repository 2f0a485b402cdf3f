// Play by hand recorded as the window's play loop records it (frames as long as the frame pacer
// measured them, the mouse and typing through the engine's input, the keys' joystick, F2, Escape
// and the pause) replays headless to the recorded state, and only with the recorded frame lengths.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "content/invariant_number.h"
#include "sim/dump_difference.h"
#include "sim/scenario_runner.h"
#include "sim/session_recorder.h"
#include "sim/simulator.h"
#include "support/temp_folder.h"
#include "window/frame_pacer.h"

namespace {

// The mouse's finger id in the window.
constexpr int kMouse = 1000;

// Plays about 6 s as a person at an uneven frame rate, one stall among them, on the save in
// `data`, the first frames of the start and the restart `frameTime` long, and returns the
// recording.
std::string RecordUnevenPlay(const TempFolder& data, float frameTime = 1.0f / 60.0f) {
    SimOptions options;
    options.dataDir = data.Path();
    options.frameTime = frameTime;
    Simulator simulator(options);
    std::ostringstream recording;
    SessionRecorder recorder(recording);
    simulator.Record(&recorder);
    simulator.Start();
    window::FramePacer pacer;
    double clock = 0.0;
    for (int frame = 0; frame < 400; ++frame) {
        // 11 to 25 ms a frame, and a stall of half a second the pacer cuts to its longest step.
        clock += frame == 150 ? 0.5 : 0.011 + 0.002 * static_cast<double>((frame * 7) % 8);
        platform::Input& input = simulator.GetEngine().GetInput();
        if (frame == 5) {
            input.QueuePointerDown(kMouse, {540.0f, 960.0f});
        } else if (frame == 7) {
            input.QueuePointerUp(kMouse, {541.5f, 958.25f});
        } else if (frame == 300) {
            input.QueueText("a b");
            input.QueueBackspace();
        } else if (frame == 350) {
            input.QueuePointerDown(kMouse, {540.0f, 100.0f});  // on the pause panel's dim layer
        } else if (frame == 352) {
            input.QueuePointerUp(kMouse, {540.0f, 100.0f});
        }
        if (frame == 250) {
            simulator.ToggleParameterEditor();
        } else if (frame == 320) {
            simulator.CloseParameterEditorList();
        } else if (frame == 330 || frame == 360) {
            simulator.Back();  // Escape pauses, and resumes
        } else if (frame == 345) {
            simulator.OpenPause();  // the background, while paused
        }
        simulator.HoldJoystick(frame >= 20 && frame < 140 ? glm::vec2(0.0f, 1.0f)
                                                          : glm::vec2(0.0f));
        simulator.Frame(pacer.FrameEnded(clock, 60));
    }
    recorder.End(simulator);
    return recording.str();
}

// Replays the recording headless with `--dt frameTime`.
int Replay(const std::string& recording, std::string& said, float frameTime = 1.0f / 60.0f) {
    SimOptions options;
    options.scenario = "-";
    options.frameTime = frameTime;
    Simulator simulator(options);
    std::istringstream in(recording);
    std::ostringstream out;
    std::ostringstream errors;
    const int code = RunScenario(simulator, in, out, errors);
    said = errors.str();
    return code;
}

std::string RecordUnevenPlay() {
    return RecordUnevenPlay(TempFolder());
}

// The recording without its lines that start with `prefix`.
std::string WithoutLines(const std::string& recording, std::string_view prefix) {
    std::istringstream lines(recording);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(prefix)) {
            kept += line + "\n";
        }
    }
    return kept;
}

// A store's entries as (key, kind and value) with floats as their bits, so NaN compares too.
using Listing = std::vector<std::pair<std::string, std::string>>;
Listing Listed(const platform::StoredEntries& entries) {
    Listing listed;
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            listed.emplace_back(key, "int " + std::to_string(*number));
        } else if (const float* number = std::get_if<float>(&value)) {
            listed.emplace_back(key,
                                "float " + std::to_string(std::bit_cast<std::uint32_t>(*number)));
        } else {
            listed.emplace_back(key, "text " + std::get<std::string>(value));
        }
    }
    return listed;
}

TEST(RecordedPlayTest, UnevenFramesReplayToTheRecordedState) {
    const std::string recording = RecordUnevenPlay();
    std::set<std::string> lengths;
    std::istringstream lines(recording);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("frame ")) {
            lengths.insert(line);
        }
    }
    EXPECT_GE(lengths.size(), 8u) << "the frames were not of uneven length";
    EXPECT_TRUE(lengths.contains("frame 0.1")) << "the stall was not cut to the longest step";
    for (const char* line :
         {"\njoystick 0 1\n", "\neditor show\n", "\nrestart\n", "\neditor close-list\n",
          "\ntext \"a\\u0020b\"\n", "\nbackspace\n", "\nfinger up 1000 541.5 958.25\n", "\npause\n",
          "\npause open\n", "\nfinger up 1000 540 100\n"}) {
        EXPECT_NE(recording.find(line), std::string::npos) << "no line " << line;
    }
    std::string said;
    EXPECT_EQ(Replay(recording, said), kExitDone) << said;
    // The pause is part of the session: without it the replay goes on where the game stood.
    EXPECT_EQ(Replay(WithoutLines(recording, "pause"), said), kExitFailure);

    // The same session at the fixed step ends elsewhere: the lengths are what it replays by.
    const std::string fixed =
        std::regex_replace(recording, std::regex("\nframe [0-9.e-]+\n"), "\nframe 0.016666668\n");
    EXPECT_EQ(Replay(fixed, said), kExitFailure);
    EXPECT_NE(said.find("differs from the recorded one at "), std::string::npos) << said;
}

// The recording sets the length of the frames it does not list (the first of a start or a
// restart), so a replay follows it whatever its own frame time.
TEST(RecordedPlayTest, ReplaysAtTheRecordedFrameTimeWhateverTheReplaysOwn) {
    struct Case {
        float recorded;
        float replayed;
    };
    const Case cases[] = {{1.0f / 60.0f, 1.0f / 60.0f},
                          {1.0f / 60.0f, 0.02f},
                          {1.0f / 60.0f, 1.0f / 3.0f},
                          {0.025f, 1.0f / 60.0f}};
    for (const Case& c : cases) {
        const std::string recording = RecordUnevenPlay(TempFolder(), c.recorded);
        EXPECT_NE(recording.find("\nframe-time " + platform::FormatFloat(c.recorded) + "\n"),
                  std::string::npos);
        std::string said;
        EXPECT_EQ(Replay(recording, said, c.replayed), kExitDone)
            << "recorded at " << c.recorded << ", replayed at " << c.replayed << ": " << said;
    }
}

TEST(RecordedPlayTest, PlayOnASaveWithProgressReplaysOnAFreshStore) {
    TempFolder data;
    {
        SimOptions options;
        options.dataDir = data.Path();
        Simulator saved(options);
        platform::KeyValueStore& store = saved.GetEngine().Store();
        store.SetInt("CURRENT_LEVEL", 1);
        store.SetInt("ActiveFishingPoleIndex", 1);
        store.SetString("PLAYER_NOTE", "two  words ❄");
    }
    const std::string recording = RecordUnevenPlay(data);
    EXPECT_NE(recording.find("\nstore-exact int \"CURRENT_LEVEL\" 1\n"), std::string::npos);
    EXPECT_NE(recording.find("\nstore-exact text \"PLAYER_NOTE\" \"two%20%20words%20❄\"\n"),
              std::string::npos);
    std::string said;
    EXPECT_EQ(Replay(recording, said), kExitDone) << said;
    // Without the save it began on, the replay plays another level.
    EXPECT_EQ(Replay(WithoutLines(recording, "store-exact "), said), kExitFailure);
    EXPECT_NE(said.find("differs from the recorded one at "), std::string::npos) << said;
}

// A recording's header brings a fresh store to every entry the recorded one held, byte for byte
// and bit for bit, whatever its key and text.
TEST(RecordedPlayTest, TheStoreARecordingBeganWithComesBackExactly) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "",    " ",          "two  words", " padded ", "tab\there", "line\nbreak", "cr\r", "100%",
        "%20", "\"quoted\"", "лёд ❄ 🎣",    "\xff\xfe", "nul\0in"s,  "#hash",       "\x7f"};
    const float floats[] = {-0.0f,
                            0.1f,
                            3.4028235e38f,
                            1e-45f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    std::string recorded;
    Listing began;
    {
        TempFolder data;
        SimOptions options;
        options.dataDir = data.Path();
        Simulator simulator(options);
        platform::KeyValueStore& store = simulator.GetEngine().Store();
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            store.SetString("text " + std::to_string(i), texts[i]);
            store.SetInt(texts[i], static_cast<int>(i));
        }
        store.SetInt("lowest", INT_MIN);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store.SetFloat("float " + std::to_string(i), floats[i]);
        }
        std::ostringstream recording;
        SessionRecorder recorder(recording);
        simulator.Record(&recorder);
        recorded = recording.str();
        began = Listed(store.Entries());
    }
    SimOptions options;
    options.scenario = "-";
    Simulator replayed(options);
    std::istringstream in(recorded);
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(RunScenario(replayed, in, out, errors), kExitDone) << errors.str();
    EXPECT_EQ(Listed(replayed.GetEngine().Store().Entries()), began);
}

TEST(RecordedPlayTest, FirstDifferenceNamesThePathAndBothValues) {
    using Json = nlohmann::ordered_json;
    const Json recorded = Json::parse(R"({"a":1,"b":{"c":[1,2,{"d":"x"}]},"e":true})");
    struct Case {
        const char* replayed;
        const char* difference;
    };
    const Case cases[] = {
        {R"({"a":1,"b":{"c":[1,2,{"d":"x"}]},"e":true})", ""},
        {R"({"a":2,"b":{"c":[1,2,{"d":"y"}]},"e":true})", "a: recorded 1, replayed 2"},
        {R"({"a":1,"b":{"c":[1,2,{"d":"y"}]},"e":false})",
         "b.c[2].d: recorded \"x\", replayed \"y\""},
        {R"({"a":1,"b":{"c":[1,2]},"e":true})", "b.c[2]: recorded {\"d\":\"x\"}, replayed nothing"},
        {R"({"a":1,"b":{"c":[1,2,{"d":"x"},4]},"e":true})", "b.c[3]: recorded nothing, replayed 4"},
        {R"({"a":1,"b":{"c":[1,2,{"d":"x"}]}})", "e: recorded true, replayed nothing"},
        {R"({"a":1,"b":{"c":[1,2,{"d":"x"}]},"e":true,"f":0})", "f: recorded nothing, replayed 0"},
        {R"({"a":1,"b":[],"e":true})", "b: recorded {\"c\":[1,2,{\"d\":\"x\"}]}, replayed []"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstDifference(recorded, Json::parse(c.replayed)).value_or(""), c.difference)
            << c.replayed;
    }
    const Json spaced = {{"name", "two  words"}};
    EXPECT_EQ(SpacelessJson(spaced).find(' '), std::string::npos);
    EXPECT_EQ(Json::parse(SpacelessJson(spaced)), spaced);
}

}  // namespace
