// Long triangles split for the curved world: how finely, with the corners' values blended (and
// joint indexes copied), the winding kept, short triangles left alone.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "window/curve_tessellation.h"

namespace {

// Vertices of x, y, z and one value blended and one copied.
constexpr int kFloats = 5;

glm::vec3 At(const std::vector<float>& vertices, std::uint32_t index) {
    const float* v = &vertices[index * kFloats];
    return {v[0], v[1], v[2]};
}

TEST(CurveTessellation, SplitsOnlyTrianglesLongerThanTheLimit) {
    struct Case {
        float side;
        int maxSplits;
        std::size_t triangles;
    };
    for (const Case& c :
         {Case{1.0f, 16, 1}, Case{3.0f, 16, 4}, Case{7.0f, 16, 16}, Case{100.0f, 3, 9}}) {
        // Right triangle: its longest edge is the side times sqrt 2.
        std::vector<float> vertices = {0, 0, 0, 0, 0, c.side, 0, 0, 1, 1, 0, 0, c.side, 2, 2};
        std::vector<std::uint32_t> indices = {0, 1, 2};
        window::SplitLongTriangles(vertices, indices, kFloats, 4, 2.5f, c.maxSplits);
        EXPECT_EQ(indices.size() / 3, c.triangles) << "side " << c.side;
    }
}

TEST(CurveTessellation, BlendsTheCornersKeepsTheWindingAndCopiesTheRest) {
    // Corners (0, 0, 0), (4, 0, 0), (0, 0, 4); the blended value is 2 (x + z).
    std::vector<float> vertices = {0, 0, 0, 0, 7, 4, 0, 0, 8, 8, 0, 0, 4, 8, 9};
    std::vector<std::uint32_t> indices = {0, 1, 2};
    window::SplitLongTriangles(vertices, indices, kFloats, 4, 1.5f, 16);
    ASSERT_EQ(indices.size() / 3, 16u) << "the diagonal of 5.7 in 4 pieces";
    const glm::vec3 original =
        glm::cross(glm::vec3(4, 0, 0), glm::vec3(0, 0, 4));  // the winding's normal
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3 a = At(vertices, indices[t]);
        const glm::vec3 b = At(vertices, indices[t + 1]);
        const glm::vec3 c = At(vertices, indices[t + 2]);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), original), 0.0f) << "triangle " << t / 3;
        EXPECT_LE(glm::distance(a, b), 1.5f);
        for (std::uint32_t index : {indices[t], indices[t + 1], indices[t + 2]}) {
            const float* v = &vertices[index * kFloats];
            EXPECT_FLOAT_EQ(v[3], 2.0f * (v[0] + v[2])) << "blended value, linear in position";
            EXPECT_TRUE(v[4] == 7.0f || v[4] == 8.0f || v[4] == 9.0f) << "copied value";
        }
    }
}

}  // namespace
