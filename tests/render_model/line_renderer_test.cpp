// Line renderers: points in world or local coordinates, the point count, checked access, and
// redrawing without new storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "render_model/line_renderer.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::LineRenderer;

// Each test starts with one line on an object that is moved, turned and doubled in size, so a
// point converted when it should not be, or left unconverted, comes out visibly different.
class LineRendererTest : public EngineTest {
  protected:
    LineRendererTest() : object(Create("line")), line(object.AddComponent<LineRenderer>()) {
        // A placement that changes every coordinate, to tell world from local points.
        object.transform().SetPosition({10, 20, 30});
        object.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        object.transform().SetLocalScale(glm::vec3(2.0f));
    }

    // Declared before line because members are initialised in declaration order and line is added
    // to this object.
    GameObject& object;
    LineRenderer& line;
};

TEST_F(LineRendererTest, WorldSpacePointsAreWorldPositionsWhereverTheObjectIs) {
    ASSERT_TRUE(line.useWorldSpace);
    const std::vector<glm::vec3> points{{1, 2, 3}, {-4, 0.5f, 6}};
    line.SetPositions(points);
    EXPECT_EQ(line.PositionCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ExpectNear(line.WorldPosition(i), points[i]);
    }
    object.transform().SetPosition({-50, 0, 0});
    ExpectNear(line.WorldPosition(1), points[1]);
}

TEST_F(LineRendererTest, LocalPointsMoveWithTheObject) {
    // In local space GetPosition gives back the point as set and WorldPosition the converted one:
    // (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2), and the object's position (10, 20, 30)
    // brings it to (10, 20, 28).
    line.useWorldSpace = false;
    line.SetPositionCount(1);
    line.SetPosition(0, {1, 0, 0});
    // Scaled by 2, then turned so that local +x points along world -z.
    ExpectNear(line.WorldPosition(0), {10, 20, 28});
    ExpectNear(line.GetPosition(0), {1, 0, 0});
}

TEST_F(LineRendererTest, TheFishingLineIsRedrawnBetweenTwoMovingWorldPoints) {
    GameObject& hook = Create("hook");
    GameObject& tip = Create("tip");
    // The count is set once; each round only overwrites the two points. They are world points, so
    // the placement of the line's own object plays no part.
    line.SetPositionCount(2);
    for (const glm::vec3 hookAt : {glm::vec3(0, -0.25f, 0), glm::vec3(3, -0.25f, 4)}) {
        hook.transform().SetPosition(hookAt);
        tip.transform().SetPosition(hookAt + glm::vec3(0, 2, 0));
        line.SetPosition(0, hook.transform().Position());
        line.SetPosition(1, tip.transform().Position());
        ExpectNear(line.WorldPosition(0), hookAt);
        ExpectNear(line.WorldPosition(1), hookAt + glm::vec3(0, 2, 0));
    }
}

TEST_F(LineRendererTest, TheCountShortensKeepingTheFirstPointsAndLengthensWithTheOrigin) {
    line.SetPositions(std::vector<glm::vec3>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    line.SetPositionCount(1);
    ASSERT_EQ(line.PositionCount(), 1);
    EXPECT_EQ(line.GetPosition(0), glm::vec3(1, 1, 1));
    // Lengthening must not bring back the points cut off: index 2 held (3, 3, 3) before, and has
    // to read as the origin now.
    line.SetPositionCount(3);
    EXPECT_EQ(line.GetPosition(2), glm::vec3(0.0f));
    line.SetPositionCount(0);
    EXPECT_TRUE(line.Positions().empty());
}

TEST_F(LineRendererTest, ANegativeCountThrowsAndKeepsThePoints) {
    line.SetPositionCount(2);
    EXPECT_THROW(line.SetPositionCount(-1), platform::EngineError);
    EXPECT_EQ(line.PositionCount(), 2);
}

TEST_F(LineRendererTest, PointsOutsideTheListThrowIndexErrors) {
    line.SetPositionCount(2);
    // One index on either side of the valid range 0 to 1.
    for (const int index : {-1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(line.GetPosition(index), platform::IndexOutOfRangeError);
        EXPECT_THROW(line.SetPosition(index, glm::vec3(1.0f)), platform::IndexOutOfRangeError);
        EXPECT_THROW(line.WorldPosition(index), platform::IndexOutOfRangeError);
    }
}

TEST_F(LineRendererTest, ClearingAndRedrawingReusesTheStorage) {
    // The cutter clears the line at every finger-down and appends a point per finger update.
    const auto draw = [&](int points) {
        // Setting the count to zero drops the points but must keep their storage: the first
        // drawing grows it to 200 points, so the second, of 150, fits without a new allocation and
        // the data pointer stays equal.
        line.SetPositionCount(0);
        for (int i = 0; i < points; ++i) {
            line.SetPositionCount(i + 1);
            line.SetPosition(i, glm::vec3(float(i), 0, 0));
        }
    };
    draw(200);
    const glm::vec3* storage = line.Positions().data();
    draw(150);
    EXPECT_EQ(line.Positions().data(), storage);
    EXPECT_EQ(line.GetPosition(149), glm::vec3(149, 0, 0));
}

}  // namespace
