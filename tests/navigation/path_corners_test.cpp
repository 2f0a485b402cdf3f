// A path's corners: inline while a path is straight, one block of exactly their count beyond,
// through every way a list is filled, copied, moved and emptied.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/slab_allocator.h"
#include "navigation/path_corners.h"

namespace {

using platform::PathCorners;

std::vector<glm::vec3> CornerRun(int count, float start = 0.0f) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < count; ++i) {
        corners.push_back({start + static_cast<float>(i), 1.0f, -static_cast<float>(i)});
    }
    return corners;
}

void ExpectCorners(const PathCorners& list, const std::vector<glm::vec3>& expected) {
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    EXPECT_EQ(std::vector<glm::vec3>(list.begin(), list.end()), expected);
    if (!expected.empty()) {
        EXPECT_EQ(list.front(), expected.front());
        EXPECT_EQ(list.back(), expected.back());
    }
}

void AssignRun(PathCorners& list, const std::vector<glm::vec3>& corners) {
    list.assign(corners.data(), corners.data() + corners.size());
}

TEST(PathCornersTest, StraightPathsStayInlineAndLongerOnesTakeExactlyTheirRoom) {
    struct Case {
        int count;
        std::size_t capacity;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{9, 9}}) {
        SCOPED_TRACE(c.count);
        PathCorners list;
        const auto corners = CornerRun(c.count);
        AssignRun(list, corners);
        ExpectCorners(list, corners);
        EXPECT_EQ(list.capacity(), c.capacity);
    }
}

TEST(PathCornersTest, RefillingMovesBetweenInlineAndHeapKeepingTheValues) {
    // Every change of length in both directions, and a refill of the same length.
    PathCorners list;
    for (const int count : {5, 2, 7, 7, 3, 0, 1, 4, 1}) {
        SCOPED_TRACE(count);
        const auto corners = CornerRun(count, static_cast<float>(10 * count));
        AssignRun(list, corners);
        ExpectCorners(list, corners);
        EXPECT_EQ(list.capacity(), std::max<std::size_t>(corners.size(), 2));
    }
    list.clear();
    ExpectCorners(list, {});
    list = {{1, 2, 3}};
    ExpectCorners(list, {{1, 2, 3}});
}

TEST(PathCornersTest, CopiesAndMovesCarryTheCornersAndLeaveTheSourceSound) {
    for (const int count : {2, 6}) {
        SCOPED_TRACE(count);
        const auto corners = CornerRun(count);
        PathCorners source;
        AssignRun(source, corners);

        PathCorners copy(source);
        copy[0] = glm::vec3(-1.0f);
        ExpectCorners(source, corners);  // the copy owns its corners
        copy = source;
        ExpectCorners(copy, corners);
        copy = copy;  // NOLINT: assignment to itself keeps the corners
        ExpectCorners(copy, corners);

        PathCorners moved(std::move(copy));
        ExpectCorners(moved, corners);
        ExpectCorners(copy, {});  // NOLINT: a moved-from list is empty
        PathCorners target = {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}};
        target = std::move(moved);
        ExpectCorners(target, corners);
        AssignRun(moved, CornerRun(4));  // NOLINT: a moved-from list can be filled again
        ExpectCorners(moved, CornerRun(4));
    }
}

#if !defined(__SANITIZE_ADDRESS__)  // sanitizer builds take the slabs' blocks from the heap

TEST(PathCornersTest, ALongerPathsCornersTakeOneSlabBlockGivenBackWhenEmptied) {
    struct Case {
        int count;
        std::size_t slabBytes;  // 12 bytes a corner, rounded to the slabs' 16
    };
    for (const Case c : {Case{2, 0}, Case{3, 48}, Case{4, 48}, Case{9, 112}}) {
        SCOPED_TRACE(c.count);
        const std::size_t before = platform::slab::CurrentUsage().inUse;
        {
            PathCorners list;
            AssignRun(list, CornerRun(c.count));
            EXPECT_EQ(platform::slab::CurrentUsage().inUse - before, c.slabBytes);
            AssignRun(list, CornerRun(c.count, 5.0f));  // refilled in place
            EXPECT_EQ(platform::slab::CurrentUsage().inUse - before, c.slabBytes);
        }
        EXPECT_EQ(platform::slab::CurrentUsage().inUse, before);
    }
}

#endif

}  // namespace
