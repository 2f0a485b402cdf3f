#include "window/text_lines.h"

namespace window {

namespace {

// Fills lines piece by piece, keeping the width of the line being filled.
class LineFiller {
  public:
    LineFiller(float maxWidth, const MeasureText& measure)
        : _maxWidth(maxWidth), _measure(measure) {}

    // A word with the spaces before it, in one style.
    void AddWord(std::string_view spaces, std::string_view word, const platform::TextStyle& style) {
        const float spaceWidth = spaces.empty() ? 0.0f : _measure(spaces, style);
        const float wordWidth = _measure(word, style);
        if (_width > 0.0f && _width + spaceWidth + wordWidth > _maxWidth) {
            NewLine();
        } else if (!spaces.empty()) {
            Append(spaces, style, spaceWidth);
        }
        Append(word, style, wordWidth);
    }

    void NewLine() {
        _lines.emplace_back();
        _width = 0.0f;
    }

    std::vector<TextLine> Take() { return std::move(_lines); }

  private:
    void Append(std::string_view text, const platform::TextStyle& style, float width) {
        TextLine& line = _lines.back();
        // Neighbouring text of one run stays one piece.
        if (!line.empty() && line.back().style == &style &&
            line.back().text.data() + line.back().text.size() == text.data()) {
            line.back().text =
                std::string_view(line.back().text.data(), line.back().text.size() + text.size());
        } else {
            line.push_back({text, &style});
        }
        _width += width;
    }

    float _maxWidth;
    const MeasureText& _measure;
    std::vector<TextLine> _lines{1};
    float _width = 0.0f;
};

}  // namespace

std::vector<TextLine> BreakLines(const std::vector<platform::TextRun>& runs, float maxWidth,
                                 const MeasureText& measure) {
    LineFiller filler(maxWidth, measure);
    for (const platform::TextRun& run : runs) {
        const std::string_view text = run.text;
        std::size_t index = 0;
        while (index < text.size()) {
            if (text[index] == '\n') {
                filler.NewLine();
                ++index;
                continue;
            }
            const std::size_t wordStart = text.find_first_not_of(' ', index);
            const std::size_t spacesEnd =
                wordStart == std::string_view::npos ? text.size() : wordStart;
            std::size_t wordEnd = text.find_first_of(" \n", spacesEnd);
            wordEnd = wordEnd == std::string_view::npos ? text.size() : wordEnd;
            filler.AddWord(text.substr(index, spacesEnd - index),
                           text.substr(spacesEnd, wordEnd - spacesEnd), run.style);
            index = wordEnd;
        }
    }
    return filler.Take();
}

}  // namespace window
