// What the game asks of the sound and haptics facades in a whole attempt (walk, cut, throw, bite,
// taps, catch), in order and at the game times where it happens; and what the player's switches
// silence, kept in the save across a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/haptics.h"
#include "audio/sound_switches.h"
#include "sim_fixture.h"
#include "sound/sound_names.h"

namespace {

using platform::SoundAction;
using platform::SoundGroup;
using platform::SoundRequest;

// A request as the tests spell it: "play hook_splash", "loop music", "stop ice_scrape".
std::string Spelled(const SoundRequest& request) {
    switch (request.action) {
        case SoundAction::Play:
            return "play " + request.name;
        case SoundAction::StartLoop:
            return "loop " + request.name;
        case SoundAction::StopLoop:
            return "stop " + request.name;
        case SoundAction::SetVolume:
            return "volume";
    }
    return "";
}

class GameSoundsTest : public SimTest {
  protected:
    platform::Audio& Sound() { return sim().GetEngine().Service<platform::Audio>(); }
    platform::Haptics& Vibration() { return sim().GetEngine().Service<platform::Haptics>(); }

    // A whole attempt on a quiet lake: a walk of a second, a hole cut around a fish, the bite,
    // taps until the catch and the fireworks after it. Returns the taps made.
    int PlayAnAttempt() {
        EXPECT_EQ(Run(kQuietLake), kExitDone) << errors.str();
        EXPECT_EQ(Run("start\n"), kExitDone) << errors.str();
        DismissBubble();
        EXPECT_EQ(Run("joystick 0 1\nwait 1\njoystick 0 0\nwait 0.5\n"), kExitDone) << errors.str();
        EXPECT_TRUE(CutAndWaitForABite("Blue", "Small"));
        int taps = 0;
        for (; taps < 30 && Dump()["gauge"]["shown"]; ++taps) {
            sim().Tap({540.0f, 960.0f});
            sim().Wait(0.1f);
        }
        sim().Wait(3.0f);
        return taps;
    }

    // The record spelled, footstep variants as "play footstep", repeats of a footstep or a
    // reel click run together.
    std::vector<std::string> Story() {
        std::vector<std::string> story;
        for (const SoundRequest& request : Sound().HeadlessRecord()) {
            std::string spelled = Spelled(request);
            if (spelled.starts_with("play footstep_")) {
                spelled = "play footstep";
            }
            const bool repeat = spelled == "play footstep" || spelled == "play reel_click";
            if (!(repeat && !story.empty() && story.back() == spelled)) {
                story.push_back(spelled);
            }
        }
        return story;
    }

    int Count(const std::string& spelled) {
        int count = 0;
        for (const SoundRequest& request : Sound().HeadlessRecord()) {
            count += Spelled(request) == spelled ? 1 : 0;
        }
        return count;
    }

    double TimeOf(const std::string& spelled) {
        for (const SoundRequest& request : Sound().HeadlessRecord()) {
            if (Spelled(request) == spelled) {
                return request.time;
            }
        }
        ADD_FAILURE() << "never asked: " << spelled;
        return -1.0;
    }
};

TEST_F(GameSoundsTest, AnAttemptIsHeardInTheOrderItIsPlayed) {
    Make();
    const int taps = PlayAnAttempt();
    const std::vector<std::string> expected = {
        "loop wind",           "loop music",          "play footstep",      "play button_click",
        "loop ice_scrape",     "play ice_crack",      "stop ice_scrape",    "play piece_splash",
        "play hook_splash",    "play bite_plop",      "play reel_click",    "play catch_jingle",
        "play firework_pop_1", "play firework_pop_2", "play firework_pop_1"};
    EXPECT_EQ(Story(), expected);
    // A click per tap, footsteps paced by the walk (about 3 units in the second of walking).
    EXPECT_EQ(Count("play reel_click"), taps);
    int footsteps = 0;
    for (const SoundRequest& request : Sound().HeadlessRecord()) {
        if (request.name.starts_with("footstep_")) {
            ++footsteps;
            EXPECT_LT(request.time, TimeOf("play button_click")) << "a footstep while not walking";
        }
    }
    EXPECT_GE(footsteps, 3);
    EXPECT_LE(footsteps, 6);
    // Game times in order; the piece falls in after the crack, the hook after the throw.
    double last = 0.0;
    for (const SoundRequest& request : Sound().HeadlessRecord()) {
        EXPECT_GE(request.time, last) << Spelled(request);
        last = request.time;
    }
    EXPECT_NEAR(TimeOf("play piece_splash") - TimeOf("play ice_crack"), 0.35, 0.02);
    EXPECT_GT(TimeOf("play hook_splash") - TimeOf("play ice_crack"), 0.5);
    // The bite and the catch are felt when they are heard.
    const std::vector<platform::HapticPulse>& pulses = Vibration().HeadlessRecord();
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].cause, "bite");
    EXPECT_DOUBLE_EQ(pulses[0].time, TimeOf("play bite_plop"));
    EXPECT_EQ(pulses[1].cause, "catch");
    EXPECT_DOUBLE_EQ(pulses[1].time, TimeOf("play catch_jingle"));
}

// The attempt with the switches set as the player left them in the save, before the start.
struct SwitchCase {
    const char* name;
    bool sound;
    bool music;
    bool vibration;
};

class SwitchesTest : public GameSoundsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchesTest, SilenceTheirOwnGroupOnly) {
    const SwitchCase& switches = GetParam();
    Make();
    ASSERT_EQ(Run(std::string("store int SOUND_ON ") + (switches.sound ? "1" : "0") + "\n"),
              kExitDone);
    ASSERT_EQ(Run(std::string("store int MUSIC_ON ") + (switches.music ? "1" : "0") + "\n"),
              kExitDone);
    ASSERT_EQ(Run(std::string("store int VIBRATION_ON ") + (switches.vibration ? "1" : "0") + "\n"),
              kExitDone);
    PlayAnAttempt();
    int effects = 0;
    int music = 0;
    for (const SoundRequest& request : Sound().HeadlessRecord()) {
        (request.group == SoundGroup::Music ? music : effects) += 1;
    }
    EXPECT_EQ(effects > 0, switches.sound);
    EXPECT_EQ(music > 0, switches.music);
    EXPECT_EQ(Vibration().HeadlessRecord().size(), switches.vibration ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchesTest,
                         ::testing::Values(SwitchCase{"AllOn", true, true, true},
                                           SwitchCase{"SoundOff", false, true, true},
                                           SwitchCase{"MusicOff", true, false, true},
                                           SwitchCase{"VibrationOff", true, true, false},
                                           SwitchCase{"AllOff", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSoundsTest, SwitchesSetInTheGameAreKeptAcrossARestart) {
    Make();
    ASSERT_EQ(Run("start\n"), kExitDone) << errors.str();
    Sound().SetSoundOn(false);
    Sound().SetMusicOn(false);
    Vibration().SetVibrationOn(false);
    // The music stops at once; switched on again it starts anew.
    EXPECT_EQ(Spelled(Sound().HeadlessRecord().back()), "stop music");
    sim().Restart();
    EXPECT_FALSE(Sound().SoundOn());
    EXPECT_FALSE(Sound().MusicOn());
    EXPECT_FALSE(Vibration().VibrationOn());
    sim().Wait(1.0f);
    EXPECT_TRUE(Sound().HeadlessRecord().empty()) << "the new engine plays with sound off";
    EXPECT_TRUE(Sound().IsLooping(sound_names::kMusic)) << "the game still wants its music";
    Sound().SetMusicOn(true);
    EXPECT_EQ(Spelled(Sound().HeadlessRecord().back()), "loop music");
    EXPECT_EQ(sim().GetEngine().Store().GetInt("MUSIC_ON", -1), 1);
}

TEST_F(GameSoundsTest, AFishThatGetsAwayIsHeardSplashingOff) {
    Make();
    std::ifstream example(std::filesystem::path(ICEFISHING_EXAMPLES_DIR) / "escape.txt");
    std::stringstream lines;
    lines << example.rdbuf();
    ASSERT_EQ(Run(lines.str()), kExitDone) << errors.str();
    const std::vector<std::string> story = Story();
    const auto bite = std::find(story.begin(), story.end(), "play bite_plop");
    const auto escape = std::find(story.begin(), story.end(), "play escape_splash");
    ASSERT_NE(escape, story.end());
    EXPECT_LT(bite, escape);
    EXPECT_EQ(Count("play catch_jingle"), 0);
    EXPECT_EQ(Vibration().HeadlessRecord().size(), 1u) << "only the bite is felt";
}

TEST_F(GameSoundsTest, EveryAskedSoundHasItsFile) {
    Make();
    PlayAnAttempt();
    ASSERT_FALSE(Sound().HeadlessRecord().empty());
    for (const SoundRequest& request : Sound().HeadlessRecord()) {
        EXPECT_TRUE(std::filesystem::exists(AuthoredContent() / "sounds" / (request.name + ".wav")))
            << request.name;
    }
}

}  // namespace
