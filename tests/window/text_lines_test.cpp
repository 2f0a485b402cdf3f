/*
 * Checks how styled runs are broken into lines, using a made-up measure in place of a real font so
 * that expected widths can be worked out by hand. Each test passes its runs, a width limit and
 * that measure to BreakLines, then compares the joined text of the lines. The second test also
 * looks at the separate pieces, since joined text hides which run each came from.
 */
#include "window/text_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::TextRun;
using platform::TextStyle;
using window::BreakLines;
using window::TextLine;

// Every character is 10 pixels wide at size 10, scaled with the size.
float Measure(std::string_view text, const TextStyle& style) {
    return static_cast<float>(text.size()) * style.size;
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        std::string text;
        for (const auto& piece : line) {
            text += piece.text;
        }
        texts.push_back(text);
    }
    return texts;
}

TextStyle Sized(float size) {
    TextStyle style;
    style.size = size;
    return style;
}

TEST(BreakLines, BreaksBetweenWordsAndAtLineBreaks) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // The limit is inclusive: "catch two" is 9 * 10 = 90 wide and still fits in 90. The space at a
    // break belongs to neither line, while a trailing line break or an empty text still yields an
    // empty line.
    const Case cases[] = {
        {"catch two fish", 1000.0f, {"catch two fish"}},
        {"catch two fish", 90.0f, {"catch two", "fish"}},
        {"catch two fish", 50.0f, {"catch", "two", "fish"}},
        {"a verylongword b", 40.0f, {"a", "verylongword", "b"}},  // too wide: a line of its own
        {"first\nsecond", 1000.0f, {"first", "second"}},
        {"end\n", 1000.0f, {"end", ""}},
        {"", 100.0f, {""}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs{{c.text, Sized(10.0f)}};
        EXPECT_EQ(Texts(BreakLines(runs, c.width, Measure)), c.lines) << c.text;
    }
}

TEST(BreakLines, KeepsEachRunsStyleAndMeasuresItsSize) {
    const std::vector<TextRun> runs{
        {"Catch ", Sized(10.0f)}, {"BIG", Sized(20.0f)}, {" fish now", Sized(10.0f)}};
    // "Catch BIG" is 60 + 60 wide; " fish" would make it 170.
    const auto lines = BreakLines(runs, 160.0f, Measure);
    ASSERT_EQ(Texts(lines), (std::vector<std::string>{"Catch BIG", "fish now"}));
    ASSERT_EQ(lines[0].size(), 2u);
    // Styles are compared by address, so a piece points into the caller's runs and the vector must
    // outlive the lines.
    EXPECT_EQ(lines[0][1].style, &runs[1].style);
    EXPECT_EQ(lines[1][0].style, &runs[2].style);
}

}  // namespace
