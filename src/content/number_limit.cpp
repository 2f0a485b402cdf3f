/*
 * Checks numbers against optional bounds and words those bounds for messages.
 */
#include "content/number_limit.h"

#include <sstream>

namespace platform {

namespace {

std::string FormatNumber(double value) {
    std::ostringstream text;
    // The stream's default precision rounds to six significant digits and drops trailing zeros, so
    // 500.0 is written "500".
    text << value;
    return text.str();
}

}  // namespace

bool NumberLimit::Accepts(double value) const {
    // Only the lower bound can be exclusive: AboveUpTo(0, 500) refuses 0 and accepts 500.
    if (minimum && (excludeMinimum ? value <= *minimum : value < *minimum)) {
        return false;
    }
    return !maximum || value <= *maximum;
}

std::string NumberLimit::Describe() const {
    if (minimum && maximum) {
        // The leading space lets a caller append the result directly to words such as "a number".
        return excludeMinimum ? " > " + FormatNumber(*minimum) + " and <= " + FormatNumber(*maximum)
                              : " from " + FormatNumber(*minimum) + " to " + FormatNumber(*maximum);
    }
    if (minimum) {
        return (excludeMinimum ? " > " : " >= ") + FormatNumber(*minimum);
    }
    if (maximum) {
        return " <= " + FormatNumber(*maximum);
    }
    return "";
}

std::string RangeLimit::Describe() const {
    return "an array [lowest, highest, unused] of numbers with " + FormatNumber(minimum) +
           " <= lowest <= highest";
}

}  // namespace platform
