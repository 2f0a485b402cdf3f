// The random source: seeded repeatability and the ranges of its three draws.
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

TEST(RandomTest, SameSeedGivesSameDraws) {
    platform::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // Both sources draw in the same order. Mixing whole and real numbers checks that they stay
        // in step across both kinds.
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    }
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    platform::Random random(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        const int n = random.Range(2, 5);
        EXPECT_GE(n, 2);
        EXPECT_LT(n, 5);
        sawLow |= n == 2;
        // The upper bound is left out, so Range(2, 5) gives 2, 3 or 4, and 4 is the highest draw
        // to look for.
        sawHigh |= n == 4;
        const float f = random.Range(0.4f, 0.7f);
        EXPECT_GE(f, 0.4f);
        EXPECT_LE(f, 0.7f);
        const glm::vec2 p = random.InsideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
    platform::Random random(1);
    EXPECT_EQ(random.Range(0, 0), 0);
    // Reversed bounds count as an empty range and give the first argument.
    EXPECT_EQ(random.Range(3, 1), 3);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
