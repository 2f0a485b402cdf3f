// Transforms: world and local placement, Euler angles from 0 to 360, set-parent keeping the
// world placement.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPositionComposesParentPlacement) {
    GameObject& parent = Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Heading 90 turns +z towards +x; the scale doubles the offset.
    ExpectNear(child.transform().Position(), {12, 0, 0});
    // Setting a world position runs the same steps backwards: the offset from the parent is (0, 0,
    // -4), undoing heading 90 turns it into (4, 0, 0), and dividing by scale 2 leaves (2, 0, 0).
    child.transform().SetPosition({10, 0, -4});
    ExpectNear(child.transform().LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTripWithinZeroTo360) {
    struct Case {
        glm::vec3 set;
        glm::vec3 read;
    };
    // Angles outside the range come back as the same turn within it: -90 reads 270, 450 reads 90
    // and -10 reads 350. All cases reuse one object, so nothing may carry over from the angles set
    // before.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}},
        {{30, 40, 50}, {30, 40, 50}}, {{-10, 0, 0}, {350, 0, 0}}, {{0, 359.5f, 0}, {0, 359.5f, 0}},
    };
    GameObject& object = Create("object");
    for (const Case& c : cases) {
        object.transform().SetEulerAngles(c.set);
        ExpectNear(object.transform().EulerAngles(), c.read, 1e-2f);
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementByDefault) {
    GameObject& parent = Create("parent");
    parent.transform().SetPosition({5, 1, 0});
    parent.transform().SetEulerAngles({0, 45, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& object = Create("object");
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetEulerAngles({0, 10, 0});
    object.transform().SetParent(&parent.transform());
    // To stay put, the object's local values must make up for the parent: a heading of 10 - 45 =
    // -35 and a scale of 0.5, which times the parent's 2 gives the world scale of 1.
    ExpectNear(object.transform().Position(), {1, 2, 3});
    ExpectNear(object.transform().EulerAngles(), {0, 10, 0}, 1e-2f);
    ExpectNear(object.transform().LossyScale(), {1, 1, 1});
    object.transform().SetParent(nullptr);
    ExpectNear(object.transform().Position(), {1, 2, 3});
}

TEST_F(TransformTest, SetParentWithoutKeepingMovesWithTheNewParent) {
    GameObject& parent = Create("parent");
    parent.transform().SetPosition({5, 0, 0});
    GameObject& object = Create("object");
    object.transform().SetLocalPosition({1, 0, 0});
    object.transform().SetParent(&parent.transform(), false);
    // The local (1, 0, 0) is now counted from the parent at 5, giving 6; the default would have
    // kept the object at 1.
    ExpectNear(object.transform().Position(), {6, 0, 0});
}

TEST_F(TransformTest, LookAtAndDirections) {
    GameObject& object = Create("object");
    // LookAt takes a point, not a direction. From the origin, (0, 0, -5) lies straight behind,
    // which is heading 180.
    object.transform().LookAt({0, 0, -5});
    ExpectNear(object.transform().Forward(), {0, 0, -1});
    EXPECT_NEAR(object.transform().EulerAngles().y, 180.0f, 1e-2f);
    object.transform().LookAt({3, 0, 0});
    // Facing +x is heading 90, which carries the right side from +x to -z while up stays put.
    ExpectNear(object.transform().Right(), {0, 0, -1});
    ExpectNear(object.transform().Up(), {0, 1, 0});
}

}  // namespace
