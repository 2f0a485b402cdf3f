// SDL's driver lists (video, audio) as its driver hints take them, and the environment the
// choice of drivers reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// `drivers` in their order without `left`, comma-separated; nothing when `left` is not among
// them (every driver is to be tried).
std::optional<std::string> DriversWithout(const std::vector<std::string>& drivers,
                                          std::string_view left);

// The value of the environment variable `name`; empty when it is not set.
std::string_view EnvironmentValue(const char* name);

}  // namespace window
