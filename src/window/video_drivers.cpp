/*
 * Picks SDL's video-driver hint from three environment values: no hint while a Wayland socket may
 * be found, otherwise the driver list without Wayland.
 */
#include "window/video_drivers.h"

#include "window/driver_list.h"

namespace window {

namespace {

constexpr std::string_view kWayland = "wayland";

}  // namespace

bool WaylandReachable(const WaylandEnvironment& environment) {
    // A bare display name is not enough by itself, since it is looked up in the runtime folder.
    return !environment.socket.empty() || environment.display.starts_with('/') ||
           environment.runtimeDir.starts_with('/');
}

std::optional<std::string> VideoDriverHint(const std::vector<std::string>& drivers,
                                           const WaylandEnvironment& environment) {
    if (WaylandReachable(environment)) {
        return std::nullopt;
    }
    return DriversWithout(drivers, kWayland);
}

WaylandEnvironment CurrentWaylandEnvironment() {
    return {EnvironmentValue("WAYLAND_SOCKET"), EnvironmentValue("WAYLAND_DISPLAY"),
            EnvironmentValue("XDG_RUNTIME_DIR")};
}

}  // namespace window
