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

// Any bytes as one word of a scenario line: between double quotes, every space, control
// character, DEL and '%' written as '%' and two upper-case hex digits ("a b" -> "\"a%20b\"").
// Other bytes, non-ASCII ones included, stay as they are.
std::string QuoteWord(std::string_view bytes);
// The bytes of a quoted word; nothing when the word is not one.
std::optional<std::string> UnquoteWord(std::string_view word);
