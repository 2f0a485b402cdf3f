// The programs' usage texts: rows of words (an option, a command) and what they do, with the
// meanings in one column.
#pragma once

#include <string>
#include <vector>

struct HelpRow {
    std::string words;
    // One line; a line break in it continues in the meanings' column.
    std::string meaning;
};

// "  WORDS  MEANING" lines, each ended by a line break.
std::string FormatHelpRows(const std::vector<HelpRow>& rows);
