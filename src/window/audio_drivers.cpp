/*
 * Decides from two environment values whether PulseAudio is worth trying, and builds a driver list
 * without it if not.
 */
#include "window/audio_drivers.h"

#include "window/driver_list.h"

namespace window {

namespace {

constexpr std::string_view kPulse = "pulseaudio";

}  // namespace

bool PulseReachable(const PulseEnvironment& environment) {
    // A named server is enough alone; otherwise the runtime folder must be an absolute path.
    return !environment.server.empty() || environment.runtimeDir.starts_with('/');
}

std::optional<std::string> AudioDriverHint(const std::vector<std::string>& drivers,
                                           const PulseEnvironment& environment) {
    if (PulseReachable(environment)) {
        return std::nullopt;
    }
    return DriversWithout(drivers, kPulse);
}

PulseEnvironment CurrentPulseEnvironment() {
    return {EnvironmentValue("PULSE_SERVER"), EnvironmentValue("XDG_RUNTIME_DIR")};
}

}  // namespace window
