// The mixed output of the window's sound backend, written by SDL's disk audio driver: the
// first-catch example played with the game's parts of the window program (offscreen, the
// SDL2_mixer backend) is heard where its splashes and its catch play, and is silent throughout
// with sound and music off.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio.h"
#include "sim/scenario_runner.h"
#include "sim/simulator.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "window/game_view.h"
#include "window/sdl_sound.h"
#include "window/sdl_window.h"

namespace {

using platform::SoundRequest;

// Game time runs this many times faster than the device plays until the catch, so the run takes
// seconds while the sounds of the attempt stay apart.
constexpr double kGameSpeed = 1.5;
// A sound counts as heard when the mixed output over a window of its own is above kFloorDb and
// at least kOnsetDb above the kBefore seconds before the sound was asked for (the wind and the
// music play throughout). [Units: seconds, dBFS, dB]
struct HeardWindow {
    const char* sound;
    double from;  // after the request
    double to;
};
constexpr HeardWindow kHeardWindows[] = {
    {"piece_splash", 0.0, 0.05},
    {"hook_splash", 0.0, 0.05},
    // After the reel click of the tap that filled the gauge, before the fireworks.
    {"catch_jingle", 0.1, 0.35},
};
constexpr double kBefore = 0.05;
constexpr double kFloorDb = -30.0;
constexpr double kOnsetDb = 3.0;
// Pacing ends this long after the catch, once its window has been mixed. [Units: seconds]
constexpr double kPacedAfterCatch = 0.4;

// Passes every request on to the SDL backend, noting how far the device had mixed when it came.
class NotingBackend final : public platform::SoundBackend {
  public:
    explicit NotingBackend(std::shared_ptr<window::SdlSound> sound) : _sound(std::move(sound)) {}
    void Handle(const SoundRequest& request) override {
        heard.push_back({request, _sound->MixedFrames()});
        _sound->Handle(request);
    }
    struct Noted {
        SoundRequest request;
        std::int64_t frame;  // the device's frame when the sound was asked for
    };
    std::vector<Noted> heard;

  private:
    std::shared_ptr<window::SdlSound> _sound;
};

class DiskAudioTest : public ::testing::Test {
  protected:
    // Plays the first-catch example after `firstLines` and returns the left channel of what the
    // device was given, in -1..1. `paced`: game time held to kGameSpeed times the device's time
    // until the catch.
    std::vector<float> PlayFirstCatch(const std::string& firstLines, bool paced) {
        ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
        ScopedEnvironment audio("SDL_AUDIODRIVER", "disk");
        ScopedEnvironment file("SDL_DISKAUDIOFILE", _output.string());
        window::WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.fitToDisplay = false;
        options.requireDisplay = false;
        window::SdlWindow sdlWindow(options);
        window::GameView view(sdlWindow);
        {
            auto sound = std::make_shared<window::SdlSound>();
            EXPECT_TRUE(sound->IsOpen()) << sound->Problem();
            _backend = std::make_shared<NotingBackend>(sound);
            SimOptions simOptions;
            simOptions.dataDir = _data.Path();
            Simulator simulator(simOptions);
            simulator.OnEngineMade([&](platform::Engine& engine) {
                view.Attach(engine, false);
                engine.Service<platform::Audio>().UseBackend(_backend);
            });
            if (paced) {
                simulator.OnFrameDone([this, &simulator, &sound] {
                    const auto* caught = Find("catch_jingle", _backend->heard);
                    if (caught != nullptr &&
                        sound->MixedFrames() > caught->frame + Frames(kPacedAfterCatch)) {
                        return;
                    }
                    const double due = simulator.GetEngine().Clock().Time() / kGameSpeed;
                    while (static_cast<double>(sound->MixedFrames()) /
                               window::SdlSound::kSampleRate <
                           due) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                });
            }
            std::ifstream example(std::filesystem::path(ICEFISHING_EXAMPLES_DIR) /
                                  "first_catch.txt");
            std::stringstream lines;
            lines << firstLines << example.rdbuf();
            std::ostringstream out;
            std::ostringstream errors;
            EXPECT_EQ(RunScenario(simulator, lines, out, errors), kExitDone) << errors.str();
            // The longest sound (the jingle) plays out before the device closes.
            const std::int64_t end = sound->MixedFrames() + 3 * window::SdlSound::kSampleRate / 2;
            while (sound->MixedFrames() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        _heard = _backend->heard;
        _backend.reset();  // the last holder of the device closes it
        std::ifstream raw(_output, std::ios::binary);
        std::vector<float> left;
        std::int16_t frame[window::SdlSound::kChannels];
        while (raw.read(reinterpret_cast<char*>(frame), sizeof frame)) {
            left.push_back(frame[0] / 32768.0f);
        }
        return left;
    }

    static std::int64_t Frames(double seconds) {
        return static_cast<std::int64_t>(seconds * window::SdlSound::kSampleRate);
    }

    // The level of `seconds` of `samples` from `start`. [Units: dBFS]
    static double LevelDb(const std::vector<float>& samples, std::int64_t start, double seconds) {
        const std::int64_t count =
            static_cast<std::int64_t>(seconds * window::SdlSound::kSampleRate);
        double squares = 0.0;
        for (std::int64_t i = std::max<std::int64_t>(start, 0);
             i < start + count && i < static_cast<std::int64_t>(samples.size()); ++i) {
            squares += samples[i] * samples[i];
        }
        return 10.0 * std::log10(squares / static_cast<double>(count) + 1e-12);
    }

    static const NotingBackend::Noted* Find(const std::string& name,
                                            const std::vector<NotingBackend::Noted>& heard) {
        for (const NotingBackend::Noted& noted : heard) {
            if (noted.request.name == name) {
                return &noted;
            }
        }
        return nullptr;
    }

    TempFolder _data;
    std::filesystem::path _output = _data.Path() / "mixed.raw";
    std::shared_ptr<NotingBackend> _backend;
    std::vector<NotingBackend::Noted> _heard;
};

TEST_F(DiskAudioTest, TheSplashesAndTheCatchAreHeardWhereTheyPlay) {
    const std::vector<float> mixed = PlayFirstCatch("", true);
    ASSERT_FALSE(mixed.empty()) << "the disk driver wrote nothing";
    for (const HeardWindow& window : kHeardWindows) {
        const NotingBackend::Noted* noted = Find(window.sound, _heard);
        ASSERT_NE(noted, nullptr) << window.sound << " was never asked for";
        const double level =
            LevelDb(mixed, noted->frame + Frames(window.from), window.to - window.from);
        const double before = LevelDb(mixed, noted->frame - Frames(kBefore), kBefore);
        EXPECT_GT(level, kFloorDb) << window.sound << " at game time " << noted->request.time;
        EXPECT_GT(level - before, kOnsetDb)
            << window.sound << " at game time " << noted->request.time;
    }
}

TEST_F(DiskAudioTest, NothingIsHeardWithSoundAndMusicOff) {
    const std::vector<float> mixed =
        PlayFirstCatch("store int SOUND_ON 0\nstore int MUSIC_ON 0\n", false);
    ASSERT_FALSE(mixed.empty()) << "the disk driver wrote nothing";
    float loudest = 0.0f;
    for (float sample : mixed) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    EXPECT_EQ(loudest, 0.0f);
    for (const NotingBackend::Noted& noted : _heard) {
        EXPECT_EQ(noted.request.action, platform::SoundAction::SetVolume)
            << "asked for " << noted.request.name;
    }
}

}  // namespace
