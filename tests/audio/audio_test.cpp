// The sound and haptics facades: what reaches the backend, in order and stamped with the game
// time; the switches in the store and what each silences; volumes; moving to another backend.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/haptics.h"
#include "audio/sound_switches.h"
#include "storage/memory_key_value_store.h"
#include "support/engine_fixture.h"

namespace {

using platform::SoundAction;
using platform::SoundGroup;
using platform::SoundRequest;

// Drives the sound and haptics services of a test engine and compares what they record with what
// was asked of them. Calls go in through `audio()` and `haptics()`, are stamped with the engine's
// clock and are read back from the headless record. The on/off switches live as integers in a
// key-value store, which the tests read directly. Checks go by position and count in the record,
// so one extra or missing request shifts the rest and fails the test.
class AudioTest : public EngineTest {
  protected:
    platform::Audio& audio() { return engine->Service<platform::Audio>(); }
    platform::Haptics& haptics() { return engine->Service<platform::Haptics>(); }
    const std::vector<SoundRequest>& record() { return audio().HeadlessRecord(); }
};

// Five audio calls leave three requests, because starting a running loop and stopping a stopped
// one add nothing.
TEST_F(AudioTest, RequestsReachTheBackendInOrderWithTheGameTime) {
    audio().StartLoop("wind", SoundGroup::Effects);
    StepSeconds(0.5f);
    audio().Play("splash");
    audio().StartLoop("wind", SoundGroup::Effects);  // already running: nothing asked
    StepSeconds(0.25f);
    audio().StopLoop("wind");
    audio().StopLoop("wind");  // not running: nothing asked
    // No step runs between the stop and this reading, so the two times can be compared exactly;
    // the time reached by stepping is compared with a tolerance.
    const double stopped = engine->Clock().Time();
    ASSERT_EQ(record().size(), 3u);
    EXPECT_EQ(record()[0],
              (SoundRequest{0.0, SoundAction::StartLoop, "wind", SoundGroup::Effects, 1.0f}));
    EXPECT_EQ(record()[1].action, SoundAction::Play);
    EXPECT_EQ(record()[1].name, "splash");
    EXPECT_NEAR(record()[1].time, 0.5, 1e-4);
    EXPECT_EQ(record()[2].action, SoundAction::StopLoop);
    EXPECT_DOUBLE_EQ(record()[2].time, stopped);
    EXPECT_FALSE(audio().IsLooping("wind"));
}

TEST_F(AudioTest, SwitchesAreOnUntilTheStoreSaysOtherwise) {
    platform::MemoryKeyValueStore store;
    const struct {
        platform::SoundSwitch which;
        const char* key;
    } switches[] = {{platform::SoundSwitch::Sound, "SOUND_ON"},
                    {platform::SoundSwitch::Music, "MUSIC_ON"},
                    {platform::SoundSwitch::Vibration, "VIBRATION_ON"}};
    for (const auto& entry : switches) {
        EXPECT_EQ(platform::SwitchKey(entry.which), entry.key);
        EXPECT_TRUE(platform::SwitchOn(store, entry.which)) << entry.key;
        platform::SetSwitch(store, entry.which, false);
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(store.GetInt(entry.key, -1), 0);
        EXPECT_FALSE(platform::SwitchOn(store, entry.which));
        platform::SetSwitch(store, entry.which, true);
        EXPECT_EQ(store.GetInt(entry.key, -1), 1);
    }
}

// Follows one record through both switches: 2 requests at first, 3 once the sound is off, 4 once
// the music is off, and 6 when the sound returns and two loops start.
TEST_F(AudioTest, SoundOffSilencesEffectsAndMusicOffTheMusic) {
    audio().StartLoop("wind", SoundGroup::Effects);
    audio().StartLoop("music", SoundGroup::Music);
    const std::size_t before = record().size();
    audio().SetSoundOn(false);
    audio().Play("splash");
    // Asked for while the sound is off, this loop sends no request but is remembered, so it starts
    // when the sound comes back.
    audio().StartLoop("scrape", SoundGroup::Effects);
    ASSERT_EQ(record().size(), before + 1);
    EXPECT_EQ(record().back().action, SoundAction::StopLoop);
    EXPECT_EQ(record().back().name, "wind");
    EXPECT_EQ(engine->Store().GetInt("SOUND_ON", -1), 0);

    audio().SetMusicOn(false);
    EXPECT_EQ(record().back().name, "music");
    EXPECT_EQ(record().back().action, SoundAction::StopLoop);
    audio().StopLoop("music");  // stopped while off: nothing to tell the backend
    EXPECT_EQ(record().size(), before + 2);

    // Back on, the effects' loops the game still wants start again; the music was stopped.
    audio().SetSoundOn(true);
    // Stops the test here on a wrong count, since the lines below index up to `before + 3`. The
    // loops come back as "scrape", then "wind", although "wind" was asked for first.
    ASSERT_EQ(record().size(), before + 4);
    EXPECT_EQ(record()[before + 2].name, "scrape");
    EXPECT_EQ(record()[before + 3].name, "wind");
    EXPECT_EQ(record()[before + 3].action, SoundAction::StartLoop);
    audio().SetMusicOn(true);
    EXPECT_EQ(record().size(), before + 4);
}

TEST_F(AudioTest, VolumesAreClampedAndCarriedByEveryRequest) {
    audio().SetVolume(SoundGroup::Music, 1.5f);
    EXPECT_FLOAT_EQ(audio().Volume(SoundGroup::Music), 1.0f);
    audio().SetVolume(SoundGroup::Effects, -0.5f);
    EXPECT_FLOAT_EQ(audio().Volume(SoundGroup::Effects), 0.0f);
    audio().SetVolume(SoundGroup::Effects, 0.25f);
    audio().Play("click");
    // Three volume changes and one play make four requests; the last change is at index 2 and the
    // play at index 3.
    ASSERT_EQ(record().size(), 4u);
    EXPECT_EQ(record()[2].action, SoundAction::SetVolume);
    EXPECT_EQ(record()[2].group, SoundGroup::Effects);
    EXPECT_FLOAT_EQ(record()[3].volume, 0.25f);
}

// A backend of the test's own.
class Collecting final : public platform::SoundBackend {
  public:
    // Stores a copy of each request, so the list stays readable after the engine is gone.
    void Handle(const SoundRequest& request) override { requests.push_back(request); }
    std::vector<SoundRequest> requests;
};

TEST_F(AudioTest, ANewBackendTakesOverTheRunningLoops) {
    audio().StartLoop("wind", SoundGroup::Effects);
    audio().StartLoop("music", SoundGroup::Music);
    audio().SetMusicOn(false);
    // Shared ownership keeps this backend alive past `engine.reset()`, which the last checks
    // depend on.
    const auto other = std::make_shared<Collecting>();
    audio().UseBackend(other);
    EXPECT_EQ(record().back().name, "wind") << "the old backend stops what it plays";
    EXPECT_EQ(record().back().action, SoundAction::StopLoop);
    std::vector<std::string> started;
    // Picks out the loop starts alone, so other requests sent to the new backend do not affect the
    // comparison.
    for (const SoundRequest& request : other->requests) {
        if (request.action == SoundAction::StartLoop) {
            started.push_back(request.name);
        }
    }
    EXPECT_EQ(started, std::vector<std::string>{"wind"}) << "the music is off";
    audio().Play("splash");
    EXPECT_EQ(other->requests.back().name, "splash");
    // The facade goes with its engine and stops the loops it started on a backend that stays.
    engine.reset();
    EXPECT_EQ(other->requests.back().action, SoundAction::StopLoop);
    EXPECT_EQ(other->requests.back().name, "wind");
}

TEST_F(AudioTest, HapticPulsesAreRecordedUnlessVibrationIsOff) {
    StepSeconds(0.2f);
    haptics().Pulse("bite", 2.0f, 0.08f);
    haptics().SetVibrationOn(false);
    haptics().Pulse("catch", 1.0f, 0.25f);
    EXPECT_EQ(engine->Store().GetInt("VIBRATION_ON", -1), 0);
    // Only the first pulse is recorded, with its strength of 2.0 limited to 1.0; the second comes
    // after the switch is off.
    ASSERT_EQ(haptics().HeadlessRecord().size(), 1u);
    const platform::HapticPulse& pulse = haptics().HeadlessRecord()[0];
    EXPECT_EQ(pulse.cause, "bite");
    EXPECT_FLOAT_EQ(pulse.strength, 1.0f);
    EXPECT_NEAR(pulse.time, 0.2, 1e-4);
}

}  // namespace
