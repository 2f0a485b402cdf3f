// Limits of tuned numbers and of ranges kept in vectors, and the words that describe them in
// messages: "a number > 0 and <= 500". The content loaders, the parameter editor and the
// simulator's config command describe a value that breaks a limit with these same words.
#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace platform {

// Limits of a number.
struct NumberLimit {
    std::optional<double> minimum;
    bool excludeMinimum = false;
    std::optional<double> maximum;

    static NumberLimit AtLeast(double minimum) { return {minimum, false, std::nullopt}; }
    static NumberLimit Above(double minimum) { return {minimum, true, std::nullopt}; }
    static NumberLimit Between(double minimum, double maximum) { return {minimum, false, maximum}; }
    static NumberLimit AboveUpTo(double minimum, double maximum) {
        return {minimum, true, maximum};
    }

    bool Accepts(double value) const;
    // " >= 0", " > 0", " from 0 to 1", " > 0 and <= 500", or nothing without limits.
    std::string Describe() const;
};

// A range kept in a vector, [lowest, highest, unused], with minimum <= lowest <= highest.
struct RangeLimit {
    float minimum = 0.0f;

    bool Accepts(glm::vec3 range) const { return range.x >= minimum && range.y >= range.x; }
    // "an array [lowest, highest, unused] of numbers with 0 <= lowest <= highest".
    std::string Describe() const;
};

}  // namespace platform
