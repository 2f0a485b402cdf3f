// Component-wise closeness checks for vectors.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

// Each axis is checked on its own and without aborting, so one call can report all three.
inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
