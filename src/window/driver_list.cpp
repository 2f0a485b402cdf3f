/*
 * Builds the driver hint that skips one driver, and reads environment variables without ever
 * returning null.
 */
#include "window/driver_list.h"

#include <algorithm>
#include <cstdlib>

namespace window {

std::optional<std::string> DriversWithout(const std::vector<std::string>& drivers,
                                          std::string_view left) {
    if (std::find(drivers.begin(), drivers.end(), left) == drivers.end()) {
        return std::nullopt;
    }
    std::string hint;
    for (const std::string& driver : drivers) {
        if (driver != left) {
            // Every name but the first brings its comma: a, b, c without b gives "a,c".
            hint += (hint.empty() ? "" : ",") + driver;
        }
    }
    return hint;
}

std::string_view EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace window
