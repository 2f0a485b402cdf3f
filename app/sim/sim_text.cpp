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
