/*
 * Lays out usage rows in two passes: the first finds the longest words, the second pads every row
 * to that width so the meanings line up.
 */
#include "help_rows.h"

#include <algorithm>

namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kGap = 2;

}  // namespace

std::string FormatHelpRows(const std::vector<HelpRow>& rows) {
    std::size_t width = 0;
    for (const HelpRow& row : rows) {
        width = std::max(width, row.words.size());
    }
    const std::string column(kIndent + width + kGap, ' ');
    std::string text;
    for (const HelpRow& row : rows) {
        // The subtraction cannot wrap, since width is the largest words.size() of these same rows:
        // words of 6 in a width of 10 get 10 + 2 - 6 = 6 spaces.
        text += std::string(kIndent, ' ') + row.words +
                std::string(width + kGap - row.words.size(), ' ');
        for (const char character : row.meaning) {
            text += character;
            if (character == '\n') {
                text += column;
            }
        }
        text += '\n';
    }
    return text;
}
