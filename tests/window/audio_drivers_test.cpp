// The audio drivers the sound backend tries: SDL's own order, less PulseAudio when no server can
// be reached (its library would make a folder of its own in the temporary folder).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "window/audio_drivers.h"

namespace {

using window::AudioDriverHint;
using window::PulseEnvironment;

TEST(AudioDriversTest, PulseAudioIsLeftOutOnlyWhenNoServerCanBeReached) {
    const std::vector<std::string> drivers{"pulseaudio", "alsa", "pipewire", "disk", "dummy"};
    const std::string withoutPulse = "alsa,pipewire,disk,dummy";
    const struct {
        const char* name;
        PulseEnvironment environment;
        std::optional<std::string> hint;
    } cases[] = {
        {"nothing set", {"", ""}, withoutPulse},
        {"a relative runtime folder", {"", "run/user/1"}, withoutPulse},
        {"a runtime folder", {"", "/run/user/1000"}, std::nullopt},
        {"a server named", {"unix:/run/pulse/native", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioDriverHint(drivers, c.environment), c.hint) << c.name;
    }
    EXPECT_EQ(AudioDriverHint({"alsa", "dummy"}, {"", ""}), std::nullopt)
        << "an SDL built without PulseAudio tries its drivers as ever";
}

}  // namespace
