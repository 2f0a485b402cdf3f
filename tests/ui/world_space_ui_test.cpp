// World-space UI orientation: a billboard follows the camera that was main at its start, keeping
// its authored rotation relative to it; a frozen object stays unrotated under a turning parent.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/transform.h"
#include "render_model/camera.h"
#include "support/engine_fixture.h"
#include "ui/bill_board_ui.h"
#include "ui/freeze_rotation.h"

namespace {

using platform::Camera;
using platform::GameObject;
using platform::QuatFromEuler;

// Same rotation (q and -q included), to rounding.
::testing::AssertionResult SameRotation(glm::quat a, glm::quat b) {
    // The absolute dot product of two unit quaternions is the cosine of half the angle between
    // them, and taking it absolute makes q and -q equal. The bound of 0.99999 accepts a half angle
    // of about 0.26 degrees, so rotations up to roughly half a degree apart pass.
    if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ: (" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs ("
           << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

class WorldSpaceUiTest : public EngineTest {
  protected:
    // With main false the object stays untagged, which gives a scene that has a camera but no main
    // one.
    Camera& AddCamera(const char* name, glm::vec3 degrees, bool main = true) {
        GameObject& object = Create(name);
        if (main) {
            object.SetTag(Camera::kMainCameraTag);
        }
        object.transform().SetEulerAngles(degrees);
        return object.AddComponent<Camera>();
    }
};

// ---- Billboard --------------------------------------------------------------------------------

TEST_F(WorldSpaceUiTest, BillboardTakesTheCameraRotationTimesItsAuthoredOne) {
    struct Case {
        const char* name;
        glm::vec3 authored;  // Euler degrees
    };
    const Case cases[] = {{"unrotated", {0, 0, 0}}, {"tilted", {30, 0, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = AddCamera("Camera", {10, 40, 0});
        GameObject& label = Create("Label");
        label.transform().SetEulerAngles(c.authored);
        // Read before the component is added, because the billboard overwrites this rotation once
        // frames run.
        const glm::quat authored = label.transform().Rotation();
        label.AddComponent<BillBoardUI>();
        // The first turn repeats the camera's starting angles. A billboard that applied only the
        // change since its start would leave the label at its authored rotation here and fail.
        for (const glm::vec3 turn : {glm::vec3(10, 40, 0), glm::vec3(-20, 200, 5)}) {
            camera.transform().SetEulerAngles(turn);
            Step();
            const glm::quat cam = camera.transform().Rotation();
            // The order of the product matters for the tilted case: the authored rotation is
            // applied first, then the camera's.
            EXPECT_TRUE(SameRotation(label.transform().Rotation(), cam * authored));
        }
        // Both cases share one scene, so the tagged camera of this case must go before the next
        // one adds its own.
        scene().Clear();
    }
}

TEST_F(WorldSpaceUiTest, BillboardUnderATurnedParentStillMatchesTheCamera) {
    Camera& camera = AddCamera("Camera", {15, 60, 0});
    GameObject& parent = Create("Parent");
    parent.transform().SetEulerAngles({0, 90, 45});
    GameObject& label = Create("Label", &parent.transform());
    // This sets the world rotation, so the parent's turn is cancelled out and the authored part is
    // the identity. The expected result is then the camera's rotation alone.
    label.transform().SetRotation(kIdentity);
    label.AddComponent<BillBoardUI>();
    Step();
    EXPECT_TRUE(SameRotation(label.transform().Rotation(), camera.transform().Rotation()));
}

TEST_F(WorldSpaceUiTest, BillboardKeepsTheCameraThatWasMainAtItsStart) {
    Camera& first = AddCamera("First", {0, 30, 0});
    GameObject& label = Create("Label");
    label.AddComponent<BillBoardUI>();
    // The billboard picks its camera during this frame, so it has to run before the tags change.
    Step();
    // Another camera becomes the main one.
    first.gameObject().SetTag("Untagged");
    Camera& second = AddCamera("Second", {0, 120, 0});
    // Without this guard the test could pass simply because the first camera was still the main
    // one.
    ASSERT_EQ(Camera::Main(), &second);
    // 75 degrees differs from both the first camera's old 30 and the second's 120, so the result
    // tells following the first camera apart from standing still or switching.
    first.transform().SetEulerAngles({0, 75, 0});
    Step();
    EXPECT_TRUE(SameRotation(label.transform().Rotation(), first.transform().Rotation()));
}

TEST_F(WorldSpaceUiTest, BillboardWithoutAMainCameraReportsOnceAndStaysPut) {
    AddCamera("NotMain", {0, 30, 0}, false);
    GameObject& label = Create("Label");
    label.transform().SetEulerAngles({0, 10, 0});
    const glm::quat before = label.transform().Rotation();
    label.AddComponent<BillBoardUI>();
    // Three frames, so that a report made on each frame would leave three entries instead of one.
    Step(3);
    ASSERT_EQ(engine->Errors().Entries().size(), 1u);
    EXPECT_TRUE(engine->Errors().Contains("billboard 'Label' found no main camera"));
    EXPECT_TRUE(SameRotation(label.transform().Rotation(), before));
}

// ---- Frozen rotation --------------------------------------------------------------------------

TEST_F(WorldSpaceUiTest, FrozenObjectHasNoWorldRotationWhateverItsParentDoes) {
    GameObject& parent = Create("Parent");
    GameObject& child = Create("Child", &parent.transform());
    // Position and scale differ from their defaults so that a component resetting the whole
    // transform would be noticed.
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalScale({2, 2, 2});
    child.AddComponent<FreezeRotation>();
    for (const glm::vec3 turn : {glm::vec3(0, 45, 0), glm::vec3(30, 100, 20), glm::vec3(0)}) {
        parent.transform().SetEulerAngles(turn);
        // The child is turned again on each pass, so every frame has a rotation to undo, even the
        // last one where the parent is unrotated.
        child.transform().SetLocalRotation(QuatFromEuler({5, 5, 5}));
        Step();
        EXPECT_TRUE(SameRotation(child.transform().Rotation(), kIdentity));
        EXPECT_EQ(child.transform().LocalPosition(), glm::vec3(1, 2, 3));
        EXPECT_EQ(child.transform().LocalScale(), glm::vec3(2, 2, 2));
    }
}

}  // namespace
