// Reading the simulator's command line and scenario lines: words, and numbers in the invariant
// form (content/invariant_number.h) that must be finite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text as a finite number; nothing when it is not one (NaN and infinities included).
std::optional<float> ParseFiniteFloat(std::string_view text);

// The words of a line, split at spaces and tabs.
std::vector<std::string> SplitWords(std::string_view line);
