// Vector3Extensions: the plain mean of points (repeats counted), ground-plane lifting and height
// replacement.
#include <gtest/gtest.h>

#include <vector>

#include "ice_cutting/vector3_extensions.h"
#include "support/vector_expect.h"

namespace {

using Vector3Extensions::Centroid;
using Vector3Extensions::WithY;
using Vector3Extensions::XZ;

TEST(Vector3ExtensionsTest, CentroidIsTheMeanOfThePoints) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"one point", {{2, -3, 5}}, {2, -3, 5}},
        {"square", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, {1, 0, 1}},
        // The mean of the vertices, not the area centroid: a repeated point pulls it over.
        {"repeated point counts each time",
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 8, -4}},
         {1, 2, -1}},
        // The placement example's outline: closer to the corner drawn twice (4, 4.05)/(4, 4.55).
        {"drawn outline",
         {{4, 0, 4.05f}, {6, 0, 4.05f}, {6, 0, 6.05f}, {4, 0, 6.05f}, {4, 0, 4.55f}},
         {4.8f, 0, 4.95f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Centroid(c.points), c.expected);
    }
}

TEST(Vector3ExtensionsTest, CentroidOfNoPointsIsTheOriginNotNaN) {
    ExpectNear(Centroid({}), {0, 0, 0}, 0.0f);
}

TEST(Vector3ExtensionsTest, XZPutsThe2DPointOnTheGround) {
    ExpectNear(XZ({3.5f, -2}), {3.5f, 0, -2}, 0.0f);
}

TEST(Vector3ExtensionsTest, WithYReplacesOnlyTheHeight) {
    ExpectNear(WithY({1, 2, 3}, -7), {1, -7, 3}, 0.0f);
    ExpectNear(WithY({1, 2, 3}, 2), {1, 2, 3}, 0.0f);
}

}  // namespace
