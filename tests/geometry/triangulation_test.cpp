// Outline triangulation: convex and concave outlines, either winding, points in a line, repeated
// points, outlines without area, self-crossing outlines and large loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/errors.h"
#include "geometry/triangulation.h"

namespace {

using platform::ClockwiseArea;
using platform::TriangulateOutline;
using Outline = std::vector<glm::vec2>;
using Triangles = std::vector<std::uint32_t>;

// Twice the counter-clockwise area of a triangle.
double Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Even-odd test; points on the outline count as either.
bool Inside(const Outline& outline, glm::vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[i], b = outline[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

Triangles Triangulate(const Outline& outline) {
    Triangles triangles;
    TriangulateOutline(outline, triangles);
    return triangles;
}

// What every triangulation of a simple outline must give: whole triangles of valid indices, each
// wound the way the outline runs and with area, lying inside the outline, and together covering
// exactly its area.
void ExpectCovers(const Outline& outline, const Triangles& triangles) {
    ASSERT_EQ(triangles.size() % 3, 0u);
    const double outlineSign = ClockwiseArea(outline) >= 0.0 ? -1.0 : 1.0;
    double covered = 0.0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_LT(triangles[i + k], outline.size());
        }
        const glm::vec2 a = outline[triangles[i]], b = outline[triangles[i + 1]],
                        c = outline[triangles[i + 2]];
        const double turn = outlineSign * Turn(a, b, c);
        EXPECT_GT(turn, 0.0) << "triangle " << i / 3 << " is wound backwards or has no area";
        covered += turn;
        EXPECT_TRUE(Inside(outline, (a + b + c) / 3.0f)) << "triangle " << i / 3 << " lies outside";
    }
    EXPECT_NEAR(covered, std::abs(ClockwiseArea(outline)), 1e-6 * std::abs(ClockwiseArea(outline)));
}

// A closed loop around the origin with `lobes` bulges, clockwise unless `counterClockwise`.
Outline Flower(int points, int lobes, bool counterClockwise = false) {
    Outline outline;
    for (int i = 0; i < points; ++i) {
        const float angle = (counterClockwise ? 1.0f : -1.0f) * 6.2831853f * i / points;
        const float radius = 2.0f + 0.6f * std::sin(lobes * angle);
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return outline;
}

// ---- Outline tests ----

TEST(ClockwiseAreaTest, IsPositiveForClockwiseNegativeForCounterClockwiseAndZeroWithoutArea) {
    const Outline clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Outline counterClockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_DOUBLE_EQ(ClockwiseArea(clockwise), 2.0);
    EXPECT_DOUBLE_EQ(ClockwiseArea(counterClockwise), -2.0);
    EXPECT_DOUBLE_EQ(ClockwiseArea(Outline{{0, 0}, {1, 1}, {2, 2}}), 0.0);
    EXPECT_DOUBLE_EQ(ClockwiseArea(Outline{{0, 0}, {2, 2}, {2, 0}, {0, 2}}), 0.0);  // bow-tie
}

TEST(FirstNonFinitePointTest, FindsTheFirstPointThatIsNotANumber) {
    const float nan = std::nanf("");
    EXPECT_FALSE(platform::FirstNonFinitePoint(Outline{{0, 0}, {1, 0}, {0, 1}}).has_value());
    EXPECT_EQ(platform::FirstNonFinitePoint(Outline{{0, 0}, {1, nan}, {INFINITY, 1}}), 1u);
}

// ---- Simple outlines ----

struct SimpleCase {
    const char* name;
    Outline outline;
    friend void PrintTo(const SimpleCase& simple, std::ostream* out) { *out << simple.name; }
};

class SimpleOutlineTest : public ::testing::TestWithParam<SimpleCase> {};

TEST_P(SimpleOutlineTest, GivesNMinusTwoTrianglesCoveringTheOutline) {
    const Outline& outline = GetParam().outline;
    const Triangles triangles = Triangulate(outline);
    EXPECT_EQ(triangles.size(), 3 * (outline.size() - 2));
    ExpectCovers(outline, triangles);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, SimpleOutlineTest,
    ::testing::Values(
        SimpleCase{"Triangle", {{0, 0}, {0, 1}, {1, 0}}},
        SimpleCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        SimpleCase{"CounterClockwiseHexagon",
                   {{2, 0}, {1, 1.7f}, {-1, 1.7f}, {-2, 0}, {-1, -1.7f}, {1, -1.7f}}},
        // A U open to the top: its two arms' inner corners are reflex.
        SimpleCase{"UShape", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}},
        // Teeth whose tips reach past each other's bases: ears must not swallow a tooth.
        SimpleCase{"Comb",
                   {{0, 0}, {0, 4}, {1, 1}, {2, 4}, {3, 1}, {4, 4}, {5, 1}, {6, 4}, {6, 0}}},
        SimpleCase{"Arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}},
        SimpleCase{"FlowerOf100", Flower(100, 7)},
        SimpleCase{"CounterClockwiseFlowerOf1000", Flower(1000, 7, true)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriangulateOutlineTest, CoversASpiralCorridor) {
    // Two turns of a narrow corridor: nearly every ear is blocked by the next turn.
    Outline outline;
    const int half = 400;
    for (int i = 0; i < half; ++i) {
        const float angle = i * 0.03f, radius = 1.0f + angle * 0.3f;
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    for (int i = half - 1; i >= 0; --i) {
        const float angle = i * 0.03f, radius = 1.15f + angle * 0.3f;
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    const Triangles triangles = Triangulate(outline);
    EXPECT_EQ(triangles.size(), 3 * (outline.size() - 2));
    ExpectCovers(outline, triangles);
}

// ---- Points in a line, repeated points ----

TEST(TriangulateOutlineTest, PointsInALineBecomeCornersOfTrianglesWithArea) {
    // A square with a point halfway along each side, and two along the bottom.
    const Outline outline{{0, 0}, {0, 1}, {0, 2},    {1, 2},    {2, 2},
                          {2, 1}, {2, 0}, {1.5f, 0}, {1.0f, 0}, {0.5f, 0}};
    const Triangles triangles = Triangulate(outline);
    ExpectCovers(outline, triangles);
    EXPECT_EQ(triangles.size(), 3 * (outline.size() - 2));
}

TEST(TriangulateOutlineTest, RepeatedPointsAreSkippedAndIndicesPointIntoTheGivenOutline) {
    // Consecutive repeats, and the last point repeating the first.
    const Outline outline{{0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Triangles triangles = Triangulate(outline);
    EXPECT_EQ(triangles.size(), 6u);  // the four distinct corners
    ExpectCovers(outline, triangles);
}

TEST(TriangulateOutlineTest, OutlinesWithoutAreaGiveNoTriangles) {
    const std::vector<Outline> outlines{{},
                                        {{1, 1}},
                                        {{0, 0}, {1, 1}},
                                        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // all in a line
                                        {{0, 0}, {2, 0}, {1, 0}},  // a spike folding back on itself
                                        {{5, 5}, {5, 5}, {5, 5}, {5, 5}}};  // one point repeated
    for (const Outline& outline : outlines) {
        EXPECT_TRUE(Triangulate(outline).empty()) << outline.size() << " points";
    }
}

TEST(TriangulateOutlineTest, ReplacesWhatTheListHeld) {
    const Outline outline{{0, 0}, {0, 1}, {1, 0}};
    Triangles triangles{7, 7, 7, 7, 7, 7};
    TriangulateOutline(outline, triangles);
    EXPECT_EQ(triangles.size(), 3u);
    ExpectCovers(outline, triangles);
}

// ---- Self-crossing outlines ----

// Valid index triples with area, wound the outline's way, at most n - 2 of them.
void ExpectWellFormed(const Outline& outline, const Triangles& triangles) {
    ASSERT_EQ(triangles.size() % 3, 0u);
    EXPECT_LE(triangles.size(), 3 * (outline.size() - 2));
    const double outlineSign = ClockwiseArea(outline) >= 0.0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        ASSERT_LT(triangles[i], outline.size());
        ASSERT_LT(triangles[i + 1], outline.size());
        ASSERT_LT(triangles[i + 2], outline.size());
        EXPECT_GT(outlineSign * Turn(outline[triangles[i]], outline[triangles[i + 1]],
                                     outline[triangles[i + 2]]),
                  0.0);
    }
}

TEST(TriangulateOutlineTest, ABowTieGivesTrianglesBetweenItsOwnPoints) {
    const Outline bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const Triangles triangles = Triangulate(bowTie);
    EXPECT_FALSE(triangles.empty());
    ExpectWellFormed(bowTie, triangles);
}

TEST(TriangulateOutlineTest, LargeSelfCrossingLoopsEndWithWellFormedTriangles) {
    Outline figureEight;
    for (int i = 0; i < 1000; ++i) {
        const float angle = 6.2831853f * i / 1000;
        figureEight.emplace_back(3.0f * std::sin(angle), std::sin(2.0f * angle));
    }
    Outline scribble;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0.0f, 10.0f);
    for (int i = 0; i < 1000; ++i) {
        scribble.emplace_back(coordinate(random), coordinate(random));
    }
    for (const Outline* outline : {&figureEight, &scribble}) {
        const Triangles triangles = Triangulate(*outline);
        EXPECT_GT(triangles.size(), 0u);
        ExpectWellFormed(*outline, triangles);
    }
}

// ---- Bad input ----

TEST(TriangulateOutlineTest, APointThatIsNotFiniteThrowsNamingIt) {
    Triangles triangles{1, 2, 3};
    try {
        TriangulateOutline(Outline{{0, 0}, {0, 1}, {std::nanf(""), 0}}, triangles);
        FAIL() << "expected an error";
    } catch (const platform::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("point 2"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(triangles.empty());
}

}  // namespace
