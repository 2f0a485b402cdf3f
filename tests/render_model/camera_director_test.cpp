// The camera director: which virtual camera is live (priority, then most recent raise, active
// ones only), the eased blend between cameras and a switch in the middle of a blend.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "render_model/camera.h"
#include "render_model/camera_director.h"
#include "render_model/virtual_camera.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::Camera;
using platform::CameraDirector;
using platform::GameObject;
using platform::VirtualCamera;

class CameraDirectorTest : public EngineTest {
  protected:
    CameraDirectorTest()
        : cameraObject(Create("main camera")),
          camera(cameraObject.AddComponent<Camera>()),
          director(cameraObject.AddComponent<CameraDirector>()) {
        cameraObject.SetTag(Camera::kMainCameraTag);
    }

    VirtualCamera& AddVirtualCamera(const char* name, int priority, glm::vec3 position = {},
                                    float heading = 0.0f, float fieldOfView = 60.0f,
                                    platform::Transform* parent = nullptr) {
        GameObject& object = Create(name, parent);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0, heading, 0});
        VirtualCamera& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.SetPriority(priority);
        virtualCamera.SetFieldOfView(fieldOfView);
        return virtualCamera;
    }

    glm::vec3 ViewPosition() const { return cameraObject.transform().Position(); }
    float ViewHeading() const { return cameraObject.transform().EulerAngles().y; }

    GameObject& cameraObject;
    Camera& camera;
    CameraDirector& director;
};

// ---- Choosing the live camera ---------------------------------------------------------------

TEST_F(CameraDirectorTest, HighestPriorityIsLiveAndTheFirstLiveCameraIsCutTo) {
    AddVirtualCamera("low", 10, {1, 0, 0});
    VirtualCamera& high = AddVirtualCamera("high", 20, {2, 3, 4}, 90.0f, 45.0f);
    AddVirtualCamera("middle", 15, {3, 0, 0});
    EXPECT_EQ(director.LiveCamera(), nullptr);
    Step();
    EXPECT_EQ(director.LiveCamera(), &high);
    EXPECT_FALSE(director.IsBlending());
    ExpectNear(ViewPosition(), {2, 3, 4});
    EXPECT_NEAR(ViewHeading(), 90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 45.0f);
}

TEST_F(CameraDirectorTest, OnATieTheMostRecentlyRaisedWins) {
    VirtualCamera& first = AddVirtualCamera("first", 10);
    VirtualCamera& second = AddVirtualCamera("second", 10);
    Step();
    // Both were raised by being enabled; the later one wins.
    EXPECT_EQ(director.LiveCamera(), &second);

    // Raising to the same priority from below counts as a raise.
    first.SetPriority(5);
    first.SetPriority(10);
    Step();
    EXPECT_EQ(director.LiveCamera(), &first);

    // Setting the same or a lower value is no raise.
    second.SetPriority(10);
    Step();
    EXPECT_EQ(director.LiveCamera(), &first);

    // Becoming enabled again, or active again, is a raise.
    second.SetEnabled(false);
    second.SetEnabled(true);
    Step();
    EXPECT_EQ(director.LiveCamera(), &second);
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(director.LiveCamera(), &first);
}

TEST_F(CameraDirectorTest, ChangingALowerPriorityDoesNotSwitch) {
    VirtualCamera& live = AddVirtualCamera("live", 20);
    VirtualCamera& other = AddVirtualCamera("other", 10, {5, 0, 0});
    Step();
    ASSERT_EQ(director.LiveCamera(), &live);
    other.SetPriority(15);
    Step(5);
    EXPECT_EQ(director.LiveCamera(), &live);
    EXPECT_FALSE(director.IsBlending());
    ExpectNear(ViewPosition(), {0, 0, 0});
    // Lowering the live camera below the other does switch.
    live.SetPriority(12);
    Step();
    EXPECT_EQ(director.LiveCamera(), &other);
    EXPECT_TRUE(director.IsBlending());
}

TEST_F(CameraDirectorTest, InactiveOrDisabledVirtualCamerasAreIgnored) {
    VirtualCamera& resting = AddVirtualCamera("resting", 10);
    VirtualCamera& inactive = AddVirtualCamera("inactive", 30);
    inactive.gameObject().SetActive(false);
    VirtualCamera& disabled = AddVirtualCamera("disabled", 30);
    disabled.SetEnabled(false);
    GameObject& hiddenParent = Create("hidden parent");
    AddVirtualCamera("under hidden", 30, {}, 0.0f, 60.0f, &hiddenParent.transform());
    hiddenParent.SetActive(false);
    Step();
    EXPECT_EQ(director.LiveCamera(), &resting);

    inactive.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(director.LiveCamera(), &inactive);
    // When the live camera goes inactive, the best remaining one takes over.
    inactive.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(director.LiveCamera(), &resting);
}

TEST_F(CameraDirectorTest, CamerasThatJoinAfterAChoiceTakePart) {
    VirtualCamera& first = AddVirtualCamera("first", 10);
    Step();
    ASSERT_EQ(director.LiveCamera(), &first);
    // Made later at the same priority, it is raised by being enabled and wins the tie.
    VirtualCamera& later = AddVirtualCamera("later", 10, {1, 0, 0});
    Step();
    EXPECT_EQ(director.LiveCamera(), &later);
    // Made under an inactive object, it joins when moved under an active one.
    GameObject& hiddenParent = Create("hidden parent");
    hiddenParent.SetActive(false);
    VirtualCamera& moved =
        AddVirtualCamera("moved", 10, {}, 0.0f, 60.0f, &hiddenParent.transform());
    Step();
    EXPECT_EQ(director.LiveCamera(), &later);
    moved.transform().SetParent(nullptr);
    Step();
    EXPECT_EQ(director.LiveCamera(), &moved);
}

TEST_F(CameraDirectorTest, DestroyedLiveCameraHandsOverAndEventsTellEachChange) {
    VirtualCamera& resting = AddVirtualCamera("resting", 10);
    VirtualCamera& high = AddVirtualCamera("high", 20);
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
    auto connection =
        director.LiveCameraChanged.Connect([&](VirtualCamera* incoming, VirtualCamera* outgoing) {
            changes.emplace_back(incoming, outgoing);
        });
    Step(3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(&high, static_cast<VirtualCamera*>(nullptr)));

    scene().Destroy(high.gameObject());
    Step(2);  // destroyed at the end of the first frame
    EXPECT_EQ(director.LiveCamera(), &resting);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].first, &resting);

    scene().Destroy(resting.gameObject());
    Step(2);
    EXPECT_EQ(director.LiveCamera(), nullptr);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].first, nullptr);
}

// ---- Blending -------------------------------------------------------------------------------

// A live camera at the origin facing +z with a 40 degree lens, then a switch to one 10 units
// along x, facing +x, with an 80 degree lens.
class CameraBlendTest : public CameraDirectorTest {
  protected:
    CameraBlendTest()
        : from(AddVirtualCamera("from", 10, {0, 0, 0}, 0.0f, 40.0f)),
          to(AddVirtualCamera("to", 5, {10, 0, 0}, 90.0f, 80.0f)) {}

    // Makes `to` live; the frame of the switch still shows `from`.
    void SwitchToTarget() {
        Step();
        ASSERT_EQ(director.LiveCamera(), &from);
        to.SetPriority(20);
        Step();
        ASSERT_EQ(director.LiveCamera(), &to);
        ASSERT_TRUE(director.IsBlending());
        ExpectNear(ViewPosition(), {0, 0, 0});
    }

    VirtualCamera& from;
    VirtualCamera& to;
};

TEST_F(CameraBlendTest, EasesInAndOutAndReachesTheTargetAfterTheBlendTime) {
    SwitchToTarget();
    StepSeconds(0.25f);
    // Smoothstep at a quarter is 0.15625, well short of a linear 0.25.
    EXPECT_NEAR(ViewPosition().x, 10.0f * 0.15625f, 1e-2f);
    StepSeconds(0.25f);
    ExpectNear(ViewPosition(), {5, 0, 0}, 1e-2f);
    EXPECT_NEAR(ViewHeading(), 45.0f, 0.1f);
    EXPECT_NEAR(camera.FieldOfView(), 60.0f, 1e-2f);
    EXPECT_TRUE(director.IsBlending());
    StepSeconds(0.5f);
    EXPECT_FALSE(director.IsBlending());
    ExpectNear(ViewPosition(), {10, 0, 0});
    EXPECT_NEAR(ViewHeading(), 90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 80.0f);
}

TEST_F(CameraBlendTest, BlendTimeIsASettingAndZeroCuts) {
    director.SetBlendTime(2.0f);
    SwitchToTarget();
    StepSeconds(1.0f);
    ExpectNear(ViewPosition(), {5, 0, 0}, 1e-2f);
    director.SetBlendTime(0.0f);
    to.SetPriority(0);
    Step();
    EXPECT_EQ(director.LiveCamera(), &from);
    EXPECT_FALSE(director.IsBlending());
    ExpectNear(ViewPosition(), {0, 0, 0});
    EXPECT_THROW(director.SetBlendTime(-1.0f), platform::EngineError);
}

TEST_F(CameraBlendTest, RunsOnRealTimeWhileTheGameIsPaused) {
    SwitchToTarget();
    engine->Clock().SetTimeScale(0.0f);
    Step(60);
    EXPECT_FALSE(director.IsBlending());
    ExpectNear(ViewPosition(), {10, 0, 0});
}

TEST_F(CameraBlendTest, SwitchMidBlendStartsFromTheBlendedView) {
    SwitchToTarget();
    StepSeconds(0.5f);
    ExpectNear(ViewPosition(), {5, 0, 0}, 1e-2f);
    VirtualCamera& third = AddVirtualCamera("third", 30, {0, 0, 10}, 0.0f, 60.0f);
    Step();
    EXPECT_EQ(director.LiveCamera(), &third);
    EXPECT_TRUE(director.IsBlending());
    ExpectNear(ViewPosition(), {5, 0, 0}, 1e-2f);
    StepSeconds(0.5f);
    ExpectNear(ViewPosition(), {2.5f, 0, 5}, 1e-2f);
    StepSeconds(0.5f);
    EXPECT_FALSE(director.IsBlending());
    ExpectNear(ViewPosition(), {0, 0, 10});
}

TEST_F(CameraBlendTest, BlendFollowsAnOutgoingCameraThatKeepsMoving) {
    SwitchToTarget();
    // The outgoing camera moves on: the blend starts from where it is now, not where it was.
    from.transform().SetPosition({0, 4, 0});
    StepSeconds(0.5f);
    ExpectNear(ViewPosition(), {5, 2, 0}, 1e-2f);
}

// ---- Follow and look-at targets -------------------------------------------------------------

TEST_F(CameraDirectorTest, FollowAndLookAtTargetsPlaceTheVirtualCamera) {
    GameObject& player = Create("player");
    player.transform().SetPosition({5, 0, 5});
    player.transform().SetEulerAngles({0, 90, 0});
    GameObject& lookTarget = Create("look target");
    lookTarget.transform().SetPosition({5, 0, 20});

    VirtualCamera& behind = AddVirtualCamera("behind", 20);
    behind.SetFollow(player.transform(), {0, 2, -4}, platform::OffsetSpace::Target);
    behind.SetLookAt(lookTarget.transform(), {0, 2, 0});
    VirtualCamera& above = AddVirtualCamera("above", 10);
    above.SetFollow(player.transform(), {0, 10, 0});
    Step();
    // Target axes: heading 90 turns "4 behind" (-z) into -x.
    ExpectNear(behind.transform().Position(), {1, 2, 5});
    ExpectNear(behind.transform().Forward(), glm::normalize(glm::vec3(4, 0, 15)));
    ExpectNear(ViewPosition(), {1, 2, 5});
    // Cameras that are not live follow too, so that a blend to them starts from the right place.
    ExpectNear(above.transform().Position(), {5, 10, 5});

    player.transform().SetPosition({0, 0, 0});
    scene().Destroy(lookTarget);
    Step(2);
    ExpectNear(ViewPosition(), {-4, 2, 0});
    // A destroyed look-at target no longer turns the camera.
    // (It last looked from (-4, 2, 0) at (5, 2, 20), in the frame before it was destroyed.)
    EXPECT_EQ(behind.LookAtTarget(), nullptr);
    ExpectNear(behind.transform().Forward(), glm::normalize(glm::vec3(9, 0, 20)));
}

TEST_F(CameraDirectorTest, VirtualCameraLensIsValidated) {
    VirtualCamera& virtualCamera = AddVirtualCamera("camera", 10);
    EXPECT_THROW(virtualCamera.SetFieldOfView(0.0f), platform::EngineError);
    EXPECT_THROW(virtualCamera.SetLens({60, 5, 10, 1}), platform::EngineError);
    EXPECT_FLOAT_EQ(virtualCamera.FieldOfView(), 60.0f);
}

}  // namespace
