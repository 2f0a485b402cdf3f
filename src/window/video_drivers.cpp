#include "window/video_drivers.h"

#include <algorithm>
#include <cstdlib>

namespace window {

namespace {

constexpr std::string_view kWayland = "wayland";

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

bool WaylandReachable(const WaylandEnvironment& environment) {
    return !environment.socket.empty() || environment.display.starts_with('/') ||
           environment.runtimeDir.starts_with('/');
}

std::optional<std::string> VideoDriverHint(const std::vector<std::string>& drivers,
                                           const WaylandEnvironment& environment) {
    if (WaylandReachable(environment) ||
        std::find(drivers.begin(), drivers.end(), kWayland) == drivers.end()) {
        return std::nullopt;
    }
    std::string hint;
    for (const std::string& driver : drivers) {
        if (driver != kWayland) {
            hint += (hint.empty() ? "" : ",") + driver;
        }
    }
    return hint;
}

WaylandEnvironment CurrentWaylandEnvironment() {
    return {Environment("WAYLAND_SOCKET"), Environment("WAYLAND_DISPLAY"),
            Environment("XDG_RUNTIME_DIR")};
}

}  // namespace window
