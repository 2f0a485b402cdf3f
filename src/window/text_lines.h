// Breaking a label's styled runs into lines: at line breaks, and between words where a line would
// grow wider than the label. A word wider than the whole label gets a line of its own.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "widgets/rich_text.h"

namespace window {

// A stretch of one run's text on one line.
struct TextPiece {
    std::string_view text;
    const platform::TextStyle* style;
};
using TextLine = std::vector<TextPiece>;

// Width of a text in a style. [Units: pixels]
using MeasureText = std::function<float(std::string_view, const platform::TextStyle&)>;

// The lines of `runs` no wider than `maxWidth` where words allow; the pieces point into `runs`.
// Spaces where a line is broken are dropped. Always at least one line.
std::vector<TextLine> BreakLines(const std::vector<platform::TextRun>& runs, float maxWidth,
                                 const MeasureText& measure);

}  // namespace window
