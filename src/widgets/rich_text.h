// Rich text: parses the tags <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA) and <size=N>, each closed by
// its </b>, </i>, </color>, </size>, into runs of text of one style.
//
// Tags nest; a closing tag ends the latest open tag of its own kind. A tag left open runs to the
// end of the text. Anything else that looks like a tag (unknown names, bad values, a closing tag
// with nothing open, a '<' without '>') is kept as plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    glm::vec4 color{1.0f};  // red, green, blue, alpha [Limit: 0..1 each]
    float size = 36.0f;     // font size [Units: pixels] [Limit: > 0]

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

// Largest size a <size=N> tag accepts; larger values leave the tag as text. [Units: pixels]
inline constexpr float kMaximumRichTextSize = 1000.0f;

// The runs of `text`, tags applied on top of `base`. Empty runs are dropped and neighbours of one
// style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base = {});
// The text without its tags (what ParseRichText's runs spell together).
std::string StripRichText(std::string_view text);

}  // namespace platform
