// Which of SDL's video drivers a window tries. SDL tries each in its own order; its Wayland
// driver asks the Wayland library to connect, and that library complains on standard error when
// there is no session to connect to (a machine without a display, where scripted runs draw
// offscreen). Without a reachable session Wayland is left out of the list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The environment a Wayland client connects through; empty values count as not set.
struct WaylandEnvironment {
    std::string_view socket;      // WAYLAND_SOCKET: an open socket's file descriptor
    std::string_view display;     // WAYLAND_DISPLAY: a socket name, or an absolute path
    std::string_view runtimeDir;  // XDG_RUNTIME_DIR: the folder a socket name is found in
};

// Whether a Wayland client has a socket to try: one given, an absolute socket path, or an
// absolute runtime folder to look for the named (or default) socket in.
bool WaylandReachable(const WaylandEnvironment& environment);

// The value for SDL's video-driver hint: `drivers` (SDL's order) without "wayland" when it
// cannot be reached, comma-separated; nothing when every driver is to be tried.
std::optional<std::string> VideoDriverHint(const std::vector<std::string>& drivers,
                                           const WaylandEnvironment& environment);

// WaylandEnvironment read from this process's environment.
WaylandEnvironment CurrentWaylandEnvironment();

}  // namespace window
