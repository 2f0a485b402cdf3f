// The video drivers a window tries: SDL's own order, less Wayland when no Wayland session can be
// reached (its library would only complain on standard error).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "window/video_drivers.h"

namespace {

using window::VideoDriverHint;
using window::WaylandEnvironment;

// Each row pairs an environment with the hint expected for the same five drivers. An absolute
// runtime folder, an absolute socket path or a socket handed over counts as a reachable session; a
// relative folder or a bare display name does not.
TEST(VideoDriversTest, WaylandIsLeftOutOnlyWhenNoSessionCanBeReached) {
    const std::vector<std::string> drivers{"x11", "wayland", "KMSDRM", "offscreen", "dummy"};
    const std::string withoutWayland = "x11,KMSDRM,offscreen,dummy";
    const struct {
        const char* name;
        WaylandEnvironment environment;
        // No value means that SDL is left to its own order; otherwise the hint is the driver names
        // joined by commas, in their order, without wayland.
        std::optional<std::string> hint;
    } cases[] = {
        {"nothing set", {"", "", ""}, withoutWayland},
        {"a relative runtime folder", {"", "wayland-0", "run/user/1"}, withoutWayland},
        {"a display name without a runtime folder", {"", "wayland-1", ""}, withoutWayland},
        {"a runtime folder", {"", "", "/run/user/1000"}, std::nullopt},
        {"a display name and a runtime folder", {"", "wayland-1", "/run/user/1000"}, std::nullopt},
        {"an absolute socket path", {"", "/tmp/wayland-socket", ""}, std::nullopt},
        {"a socket handed over", {"5", "", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoDriverHint(drivers, c.environment), c.hint) << c.name;
    }
    // With no wayland in the list there is nothing to leave out, so the empty environment that
    // gives a hint in the first row gives none here.
    EXPECT_EQ(VideoDriverHint({"x11", "offscreen"}, {"", "", ""}), std::nullopt)
        << "an SDL built without Wayland tries its drivers as ever";
}

}  // namespace
