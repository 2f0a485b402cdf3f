// The interface's atlas as the generator makes it: sprites inside the atlas and apart from each
// other, and the stretched parts of each nine-slice sprite the same all along, so that stretching
// never smears a corner, a shine or a rim into the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ui_sprites.h"

namespace {

struct Entry {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

std::vector<Entry> Index() {
    std::istringstream lines(assetgen::MakeUiAtlasIndex());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "atlas " + std::to_string(assetgen::kUiAtlasSize) + " 2");
    std::vector<Entry> entries;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Entry e;
        fields >> e.name >> e.x >> e.y >> e.width >> e.height >> e.left >> e.bottom >> e.right >>
            e.top;
        EXPECT_TRUE(fields || fields.eof()) << line;
        entries.push_back(e);
    }
    return entries;
}

// The largest difference of a channel between two pixels of the atlas.
int Difference(const assetgen::Image& atlas, int x0, int y0, int x1, int y1) {
    int most = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int a = atlas.rgba[(static_cast<std::size_t>(y0) * atlas.size + x0) * 4 + channel];
        const int b = atlas.rgba[(static_cast<std::size_t>(y1) * atlas.size + x1) * 4 + channel];
        most = std::max(most, std::abs(a - b));
    }
    return most;
}

TEST(UiSpritesTest, SpritesLieInsideTheAtlasApartFromEachOther) {
    const std::vector<Entry> entries = Index();
    ASSERT_GT(entries.size(), 20u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        EXPECT_GE(a.x, 1) << a.name;
        EXPECT_GE(a.y, 1) << a.name;
        EXPECT_LE(a.x + a.width, assetgen::kUiAtlasSize - 1) << a.name;
        EXPECT_LE(a.y + a.height, assetgen::kUiAtlasSize - 1) << a.name;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& b = entries[j];
            const bool apart = a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
                               b.y + b.height < a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " touch";
        }
    }
}

TEST(UiSpritesTest, NineSliceSpritesAreTheSameAllAlongTheirStretchedParts) {
    const assetgen::Image atlas = assetgen::MakeUiAtlas();
    int checked = 0;
    for (const Entry& e : Index()) {
        if (e.left + e.right + e.top + e.bottom == 0) {
            continue;
        }
        ++checked;
        int worstAcross = 0;  // along each row, between the left and right borders
        for (int y = e.y; y < e.y + e.height; ++y) {
            for (int x = e.x + e.left; x < e.x + e.width - e.right; ++x) {
                worstAcross = std::max(worstAcross, Difference(atlas, x, y, e.x + e.left, y));
            }
        }
        int worstDown = 0;  // along each column, between the top and bottom borders
        for (int x = e.x; x < e.x + e.width; ++x) {
            for (int y = e.y + e.top; y < e.y + e.height - e.bottom; ++y) {
                worstDown = std::max(worstDown, Difference(atlas, x, y, x, e.y + e.top));
            }
        }
        EXPECT_LE(worstAcross, 1) << e.name << " changes between its left and right borders";
        EXPECT_LE(worstDown, 1) << e.name << " changes between its top and bottom borders";
    }
    EXPECT_GT(checked, 5);
}

}  // namespace
