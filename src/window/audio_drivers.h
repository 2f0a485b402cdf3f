// Which of SDL's audio drivers the sound backend tries. SDL tries each in its own order; its
// PulseAudio driver asks the PulseAudio library to connect, and without a session to connect to
// (no server named, no runtime folder: a machine without a desktop) that library makes a folder
// of its own in the temporary folder. Without a reachable server PulseAudio is left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The environment a PulseAudio client connects through; empty values count as not set.
struct PulseEnvironment {
    std::string_view server;      // PULSE_SERVER: the server's address
    std::string_view runtimeDir;  // XDG_RUNTIME_DIR: the folder its socket is found in
};

bool PulseReachable(const PulseEnvironment& environment);

// The value for SDL's audio-driver hint: `drivers` (SDL's order) without "pulseaudio" when it
// cannot be reached, comma-separated; nothing when every driver is to be tried.
std::optional<std::string> AudioDriverHint(const std::vector<std::string>& drivers,
                                           const PulseEnvironment& environment);

// PulseEnvironment read from this process's environment.
PulseEnvironment CurrentPulseEnvironment();

}  // namespace window
