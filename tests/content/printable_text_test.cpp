// Quoted text made safe for a terminal: printable ASCII and whole UTF-8 characters stay, every
// other byte shows as \xNN.
#include <gtest/gtest.h>

#include <string>

#include "content/printable_text.h"

namespace {

// Compares the escaped form of each table row with its expected text. Sequences that are cut
// short, overlong or outside the valid code points are escaped byte by byte, and so are the C1
// controls, even though they are well-formed UTF-8.
TEST(PrintableTextTest, KeepsPrintableCharactersAndEscapesEveryOtherByte) {
    struct Case {
        const char* name;
        std::string text;
        std::string printable;
    };
    // The length 3 keeps the zero byte inside its row, since the bare literal would end after the
    // a. Expected texts double the backslash to hold visible escapes, not raw bytes.
    const Case cases[] = {
        {"plain ASCII", "field 'x': 1.5 {}", "field 'x': 1.5 {}"},
        {"UTF-8 letters", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9f",
         "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9f"},
        {"control bytes", std::string("a\x01\n\t\x1b[31m\x7f", 10),
         "a\\x01\\x0a\\x09\\x1b[31m\\x7f"},
        {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
        {"stray and cut bytes", "\x8c\xff\xc3", "\\x8c\\xff\\xc3"},
        {"a cut sequence before ASCII", "\xe2\x82z", "\\xe2\\x82z"},
        {"overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"C1 controls", "\xc2\x85\xc2\x9b", "\\xc2\\x85\\xc2\\x9b"},
        {"the first letter after them", "\xc2\xa0", "\xc2\xa0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PrintableText(c.text), c.printable) << c.name;
    }
}

}  // namespace
