// How a comparing condition compares a context value with its authored value, and the three-way
// comparisons it relies on.
#pragma once

#include <array>
#include <cstdint>

#include "core/enum_names.h"

namespace Torvik::Internal::BaseTemplate {

enum class CompareOperation : std::int32_t {
    LessThan = 0,  // the value is below the compared one
    Equals = 1,    // the value equals it
    MoreThan = 2,  // the value is above it
};

constexpr auto EnumNameTable(CompareOperation) {
    using enum CompareOperation;
    return std::to_array<platform::EnumName<CompareOperation>>(
        {{LessThan, "LessThan"}, {Equals, "Equals"}, {MoreThan, "MoreThan"}});
}

// ---- Comparing ----

// Negative, zero or positive as `value` is below, equal to or above `compared`.
int CompareThreeWay(std::int32_t value, std::int32_t compared);
// The same for floats, where not-a-number lies below every number and equals itself.
int CompareThreeWay(float value, float compared);
// Whether a three-way result satisfies the operation; false for an operation outside the three.
bool Holds(CompareOperation operation, int threeWayResult);

}  // namespace Torvik::Internal::BaseTemplate
