// The drawn shape of a line: straight without sag, each segment hanging by the sag at its middle
// otherwise, through every point given.
#include <gtest/gtest.h>

#include "window/line_shape.h"

namespace {

TEST(LineShape, AStraightLineIsItsPoints) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 2, 3}, {4, 4, 4}};
    // The stale point shows that the output is replaced, not appended to.
    std::vector<glm::vec3> out = {{9, 9, 9}};
    window::SaggingPoints(points, 0.0f, out);
    EXPECT_EQ(out, points);
    // No points must give no points, even with a sag and a buffer still filled by the call above.
    window::SaggingPoints({}, 1.0f, out);
    EXPECT_TRUE(out.empty());
}

TEST(LineShape, EachSegmentHangsBySagAtItsMiddleAndKeepsItsEnds) {
    const std::vector<glm::vec3> points = {{0, 2, 0}, {4, 2, 0}, {4, 0, 4}};
    std::vector<glm::vec3> out;
    window::SaggingPoints(points, 0.5f, out);
    constexpr int kHalf = window::kSagPieces / 2;
    // One starting point plus kSagPieces for each of the two segments: the shared corner appears
    // once, at index kSagPieces.
    ASSERT_EQ(out.size(), 1u + 2u * window::kSagPieces);
    EXPECT_EQ(out.front(), points[0]);
    EXPECT_EQ(out[window::kSagPieces], points[1]);
    EXPECT_EQ(out.back(), points[2]);
    const glm::vec3 middle = out[kHalf];
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, 1.5f) << "half a unit below the straight line";
    // The sag is taken from the straight line's own middle: (2 + 0) / 2 - 0.5 = 0.5.
    const glm::vec3 slopeMiddle = out[window::kSagPieces + kHalf];
    EXPECT_FLOAT_EQ(slopeMiddle.y, 0.5f) << "below the middle of a sloping segment too";
    // The sag only ever lowers points, and 2 is the greatest height given.
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_LE(out[i].y, 2.0f) << "never above the ends of the first segment";
    }
}

}  // namespace
