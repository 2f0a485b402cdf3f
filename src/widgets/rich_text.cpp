/*
 * Splits marked-up text into styled runs in one pass from left to right. ParseRichText takes the
 * plain text before each '<', lets ParseTag read what follows up to the next '>', and has OpenTags
 * record the tag; each piece gets the style OpenTags reports at that moment. Append joins pieces
 * of equal style, so a refused tag leaves no break in its run. StripRichText uses the same parse,
 * so both agree on what counts as a tag.
 */
#include "widgets/rich_text.h"

#include <charconv>
#include <optional>

namespace platform {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// `color` and `size` matter only in an opening tag of that kind; otherwise they keep their
// defaults.
struct Tag {
    TagKind kind;
    bool closing = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;
};

// Accepts both cases: 'b' and 'B' give 11. Anything else gives nothing, which makes ParseColor
// refuse the whole value.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseColor(std::string_view value) {
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    glm::vec4 color{1.0f};
    // Each channel takes two digits after the '#': 7 characters fill channels 0 to 2 and leave
    // alpha at 1, 9 characters fill 0 to 3. The length check above keeps both reads inside the
    // text.
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        const auto high = HexDigit(value[channel * 2 + 1]);
        const auto low = HexDigit(value[channel * 2 + 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return color;
}

// Digits with at most one decimal point, in (0, kMaximumRichTextSize].
std::optional<float> ParseSize(std::string_view value) {
    int points = 0;
    int digits = 0;
    // Checked by hand first, because from_chars would also take a minus sign, an exponent, "inf"
    // or "nan".
    for (const char c : value) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Refuses "0" and "1001" by range, and a digit string too large for a float by its error code.
    if (error != std::errc{} || end != value.data() + value.size() || size <= 0.0f ||
        size > kMaximumRichTextSize) {
        return std::nullopt;
    }
    return size;
}

// The tag spelled by the text between '<' and '>', or nothing when it is not one.
std::optional<Tag> ParseTag(std::string_view body) {
    // Names must match exactly, so "B" or "b " is no tag.
    if (body == "b" || body == "/b") {
        return Tag{TagKind::Bold, body.front() == '/'};
    }
    if (body == "i" || body == "/i") {
        return Tag{TagKind::Italic, body.front() == '/'};
    }
    if (body == "/color") {
        return Tag{TagKind::Color, true};
    }
    if (body == "/size") {
        return Tag{TagKind::Size, true};
    }
    constexpr std::string_view kColor = "color=";
    if (body.starts_with(kColor)) {
        if (const auto color = ParseColor(body.substr(kColor.size()))) {
            return Tag{TagKind::Color, false, *color};
        }
        return std::nullopt;
    }
    constexpr std::string_view kSize = "size=";
    if (body.starts_with(kSize)) {
        if (const auto size = ParseSize(body.substr(kSize.size()))) {
            return Tag{TagKind::Size, false, glm::vec4{1.0f}, *size};
        }
    }
    return std::nullopt;
}

// The tags open at a point of the text.
class OpenTags {
  public:
    explicit OpenTags(const TextStyle& base) : _base(base) {}

    // Opens or closes the tag; false for a closing tag with no open tag of its kind.
    bool Apply(const Tag& tag) {
        if (!tag.closing) {
            Open(tag);
            return true;
        }
        // Each kind is tracked apart, so tags may overlap: after <b><i></b> the italic is still
        // open.
        switch (tag.kind) {
            case TagKind::Bold:
                return Close(_bold);
            case TagKind::Italic:
                return Close(_italic);
            case TagKind::Color:
                return Close(_colors);
            case TagKind::Size:
                return Close(_sizes);
        }
        return false;
    }

    // The innermost colour and size win over the base. Bold and italic only add to it, so text
    // with a bold base stays bold whatever tags it closes.
    TextStyle Style() const {
        TextStyle style = _base;
        style.bold = style.bold || _bold > 0;
        style.italic = style.italic || _italic > 0;
        if (!_colors.empty()) {
            style.color = _colors.back();
        }
        if (!_sizes.empty()) {
            style.size = _sizes.back();
        }
        return style;
    }

  private:
    void Open(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Bold:
                ++_bold;
                break;
            case TagKind::Italic:
                ++_italic;
                break;
            case TagKind::Color:
                _colors.push_back(tag.color);
                break;
            case TagKind::Size:
                _sizes.push_back(tag.size);
                break;
        }
    }
    // Refusing at 0 keeps the depth from going negative and makes ParseRichText keep the closing
    // tag as text.
    static bool Close(int& depth) {
        if (depth == 0) {
            return false;
        }
        --depth;
        return true;
    }
    template <class T>
    static bool Close(std::vector<T>& open) {
        if (open.empty()) {
            return false;
        }
        open.pop_back();
        return true;
    }

    TextStyle _base;
    int _bold = 0;
    int _italic = 0;
    // Stacks rather than counters, since closing a tag must bring back the value of the one around
    // it.
    std::vector<glm::vec4> _colors;
    std::vector<float> _sizes;
};

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    // Tags with nothing between them leave no trace: "a<b></b>c" becomes the single run "ac".
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), style});
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    OpenTags open(base);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tagStart = text.find('<', at);
        if (tagStart == std::string_view::npos) {
            Append(runs, text.substr(at), open.Style());
            break;
        }
        Append(runs, text.substr(at, tagStart - at), open.Style());
        // The first '>' ends the candidate even if another '<' comes before it. For "<<b>" the
        // body "<b" is refused, one '<' becomes text, and the next round finds <b>.
        const std::size_t tagEnd = text.find('>', tagStart + 1);
        const auto tag = tagEnd == std::string_view::npos
                             ? std::nullopt
                             : ParseTag(text.substr(tagStart + 1, tagEnd - tagStart - 1));
        if (tag && open.Apply(*tag)) {
            at = tagEnd + 1;
        } else {
            // Not a tag: the '<' is text, and scanning goes on right after it.
            Append(runs, "<", open.Style());
            // Steps over one character only, so a real tag inside the refused text is still found.
            at = tagStart + 1;
        }
    }
    return runs;
}

// The default base style will do, as only the text of the runs is used.
std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text)) {
        plain += run.text;
    }
    return plain;
}

}  // namespace platform
