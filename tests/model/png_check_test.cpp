/*
 * Builds a tiny PNG in memory and runs the PNG check on it, first whole and then damaged. A
 * readable image has to yield its width and height; a damaged one has to raise a content error
 * whose text says what was expected.
 */
#include "model/png_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/content_files.h"

namespace {

// A 2 x 3 grey PNG (8-bit, one channel), written out byte by byte.
std::string SmallPng() {
    const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x00, 0x00, 0x00,
        0x00, 0x9c, 0x81, 0x81, 0x5d, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0x60, 0x80, 0x02, 0x00, 0x00, 0x09, 0x00, 0x01, 0xfb, 0x52, 0xb8, 0xa9,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data holds zero bytes; built from the pointer
    // alone, the string would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

TEST(PngCheckTest, GivesTheSizeOfAPng) {
    const platform::PngSize size = platform::CheckPng(SmallPng(), "content/assets/t.png");
    EXPECT_EQ(size.width, 2);
    EXPECT_EQ(size.height, 3);
}

TEST(PngCheckTest, RefusesWhatIsNoReadablePng) {
    std::string badHeader = SmallPng();
    badHeader[12] = 'X';  // the first chunk is no longer IHDR
    std::string huge = SmallPng();
    // A PNG stores its width big-endian in bytes 16 to 19, so 00 00 00 02 becomes 00 00 7f 02,
    // which is 127 x 256 + 2 = 32514.
    huge[18] = 0x7f;  // width 0x7f02
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "content/assets/t.png: expected a PNG image (a file starting with the PNG signature)"},
        {"GIF89a", "expected a PNG image (a file starting with the PNG signature)"},
        {SmallPng().substr(0, 12), "expected a PNG image, found one that cannot be read"},
        {badHeader, "expected a PNG image, found one that cannot be read"},
        {huge, "expected a PNG image of 1 to 4096 pixels a side, found 32514 x 3"},
    };
    for (const auto& c : cases) {
        try {
            platform::CheckPng(c.bytes, "content/assets/t.png");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const platform::ContentError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
}

}  // namespace
