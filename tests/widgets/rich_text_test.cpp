// Rich-text parsing into styled runs, text that only looks like tags, and the text label's runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "widgets/rich_text.h"
#include "widgets/text_label.h"

namespace {

using platform::ParseRichText;
using platform::TextRun;
using platform::TextStyle;

// A compact spelling of a run for comparisons: text, then flags "b", "i", "#rrggbb" (when not
// white), "@size" (when not the base size).
std::string Describe(const TextRun& run) {
    std::string out = "[" + run.text + "]";
    if (run.style.bold) {
        out += " b";
    }
    if (run.style.italic) {
        out += " i";
    }
    if (run.style.color != glm::vec4(1.0f)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " #%02x%02x%02x%02x",
                      static_cast<int>(run.style.color.r * 255 + 0.5f),
                      static_cast<int>(run.style.color.g * 255 + 0.5f),
                      static_cast<int>(run.style.color.b * 255 + 0.5f),
                      static_cast<int>(run.style.color.a * 255 + 0.5f));
        out += hex;
    }
    if (run.style.size != TextStyle{}.size) {
        out += " @" + std::to_string(static_cast<int>(run.style.size));
    }
    return out;
}

std::vector<std::string> Parse(std::string_view text) {
    std::vector<std::string> runs;
    for (const TextRun& run : ParseRichText(text)) {
        runs.push_back(Describe(run));
    }
    return runs;
}

using Runs = std::vector<std::string>;

TEST(RichTextTest, TagsStyleTheirRuns) {
    struct Case {
        const char* text;
        Runs runs;
    };
    const Case cases[] = {
        {"plain", {"[plain]"}},
        {"", {}},
        {"a <b>bold</b> c", {"[a ]", "[bold] b", "[ c]"}},
        {"<i>it</i>", {"[it] i"}},
        {"<color=#FF8000>x</color>", {"[x] #ff8000ff"}},
        {"<color=#ff800080>x</color>", {"[x] #ff800080"}},
        {"<size=48>big</size> <size=12.5>small</size>", {"[big] @48", "[ ]", "[small] @12"}},
        {"<b>a<i>b</i>c</b>", {"[a] b", "[b] b i", "[c] b"}},
        {"<color=#ff0000>r<color=#00ff00>g</color>r</color>",
         {"[r] #ff0000ff", "[g] #00ff00ff", "[r] #ff0000ff"}},
        // A closing tag ends the latest open tag of its kind, whatever was opened after it.
        {"<b><i>x</b>y</i>z", {"[x] b i", "[y] i", "[z]"}},
        // Neighbours of one style merge; tags around nothing leave nothing.
        {"<b>a</b><b>b</b><i></i>", {"[ab] b"}},
        {"Catch <b><color=#FFD700>3</color></b> fish", {"[Catch ]", "[3] b #ffd700ff", "[ fish]"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.text), c.runs) << c.text;
    }
}

TEST(RichTextTest, UnclosedTagsRunToTheEnd) {
    EXPECT_EQ(Parse("a<b>b<color=#000000>c"), (Runs{"[a]", "[b] b", "[c] b #000000ff"}));
}

TEST(RichTextTest, AnythingElseIsPlainText) {
    const char* texts[] = {
        "<u>under</u>",         // unknown tag
        "<B>upper</B>",         // tag names are lower case
        "<color=red>x",         // colour names are not supported
        "<color=#12345>x",      // five digits
        "<color=#12345G>x",     // not hexadecimal
        "<color=#1234567>x",    // seven digits
        "<size=abc>x",          // not a number
        "<size=0>x",            // not positive
        "<size=-3>x",           // not positive
        "<size=1.2.3>x",        // two points
        "<size=5000>x",         // larger than the maximum
        "<size=>x",             // no value
        "</b>no bold open",     // nothing to close
        "</color></size></i>",  // nothing to close
        "<b",                   // no '>'
        "a < b and b > a",      // comparisons
        "<>",                   // empty
        "< b>x",                // space inside
    };
    for (const char* text : texts) {
        const auto runs = ParseRichText(text);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_EQ(runs[0].style, TextStyle{}) << text;
    }
}

TEST(RichTextTest, BrokenTagNextToARealOneKeepsTheRealOne) {
    EXPECT_EQ(Parse("<<b>x</b>"), (Runs{"[<]", "[x] b"}));
    EXPECT_EQ(Parse("<b>x</b"), (Runs{"[x</b] b"}));
}

TEST(RichTextTest, StripLeavesTheTextAsRead) {
    EXPECT_EQ(platform::StripRichText("<b>Catch</b> <color=#FF0000>3</color> <u>fish</u>"),
              "Catch 3 <u>fish</u>");
}

TEST(RichTextTest, TagsApplyOverTheBaseStyle) {
    TextStyle base;
    base.size = 20;
    base.color = {0, 0, 1, 1};
    const auto runs = ParseRichText("a<size=30>b</size>", base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style, base);
    EXPECT_EQ(runs[1].style.size, 30);
    EXPECT_EQ(runs[1].style.color, base.color);
}

// ---- Text label ----------------------------------------------------------------------------

TEST_F(UiTest, LabelParsesItsTextInItsOwnStyle) {
    auto& label = Add<platform::TextLabel>("label", {{0, 0}, {100, 100}});
    label.SetText("Level <b>3</b>");
    label.SetFontSize(24);
    label.SetColor({1, 0, 0, 1});
    EXPECT_EQ(label.Text(), "Level <b>3</b>");
    EXPECT_EQ(label.PlainText(), "Level 3");
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[1].text, "3");
    EXPECT_TRUE(label.Runs()[1].style.bold);
    EXPECT_EQ(label.Runs()[1].style.size, 24);
    EXPECT_EQ(label.Runs()[1].style.color, glm::vec4(1, 0, 0, 1));
    label.SetFontSize(-1);  // ignored
    EXPECT_EQ(label.FontSize(), 24);
}

TEST_F(UiTest, LabelWithoutRichTextKeepsTags) {
    auto& label = Add<platform::TextLabel>("label", {{0, 0}, {100, 100}});
    label.SetRichText(false);
    label.SetText("<b>x</b>");
    EXPECT_EQ(label.PlainText(), "<b>x</b>");
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_FALSE(label.Runs()[0].style.bold);
}

}  // namespace
