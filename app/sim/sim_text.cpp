/*
 * Parses and writes the words of command and scenario lines. A parser that can fail returns
 * nothing instead of throwing, which leaves the wording of the error to its caller. QuoteWord and
 * UnquoteWord share one rule for which bytes are escaped, and that rule covers the blanks
 * SplitWords cuts at, so a quoted word comes through a split in one piece.
 */
#include "sim_text.h"

#include <cmath>

#include "content/invariant_number.h"

std::optional<float> ParseFiniteFloat(std::string_view text) {
    const std::optional<float> value = platform::ParseFloat(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        // Skipping the whole run of separators means no empty words; '\r' counts as one, so a CRLF
        // line end adds nothing to the last word.
        const std::size_t begin = line.find_first_not_of(" \t\r", start);
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t end = line.find_first_of(" \t\r", begin);
        words.emplace_back(line.substr(begin, end - begin));
        start = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

namespace {

// Takes an unsigned byte because a non-ASCII byte in a signed char is negative and would pass as
// <= ' '.
bool Escaped(unsigned char byte) {
    return byte <= ' ' || byte == 0x7f || byte == '%';
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::string QuoteWord(std::string_view bytes) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string word = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (Escaped(byte)) {
            word += '%';
            word += kHex[byte >> 4];
            word += kHex[byte & 0xf];
        } else {
            word += c;
        }
    }
    return word + '"';
}

std::optional<std::string> UnquoteWord(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
        return std::nullopt;
    }
    const std::string_view inside = word.substr(1, word.size() - 2);
    std::string bytes;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        // A raw byte that QuoteWord would have escaped means the word was not written by it.
        if (Escaped(static_cast<unsigned char>(inside[i])) && inside[i] != '%') {
            return std::nullopt;
        }
        if (inside[i] != '%') {
            bytes += inside[i];
            continue;
        }
        // Both digits must lie inside the quotes: "%20" gives 0 + 2 < 3, while the cut-off "%2"
        // gives 2 < 2 and is refused.
        const bool complete = i + 2 < inside.size();
        const auto high = complete ? HexDigit(inside[i + 1]) : std::nullopt;
        const auto low = complete ? HexDigit(inside[i + 2]) : std::nullopt;
        if (!high || !low) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    return bytes;
}
