// The camera director's phase cameras: priorities per switch, the fishing side by distance.
#include "player/camera_manager.h"

#include <gtest/gtest.h>

#include <array>

#include "game_manager/game_manager.h"
#include "support/engine_fixture.h"

namespace {

using platform::VirtualCamera;

class CameraManagerTest : public EngineTest {
  protected:
    CameraManagerTest() {
        GameManager& gameManager = Create("GameManager").AddComponent<GameManager>();
        gameManager.gameConfig = platform::Asset<GameConfig>::Make();
        config = gameManager.gameConfig.Get();
        // The scope lasts until the constructor returns, so all six camera pointers are set before
        // it closes.
        platform::Scene::BuildScope scope(scene());
        manager = &Create("Cameras").AddComponent<CameraManager>();
        manager->followCam = &Camera("follow", {0, 5, -10});
        manager->thirdPersonCam = &Camera("third", {4, 3, -6});
        manager->iceCuttingCam = &Camera("cutting", {0, 10, 0});
        // The fishing cameras mirror each other at x -5 and 5, so the x of the walking camera
        // alone decides which is nearer.
        manager->fishingLeftSideCam = &Camera("left", {-5, 2, 0});
        manager->fishingRightSideCam = &Camera("right", {5, 2, 0});
        manager->ftueCam = &Camera("ftue", {0, 2, 5});
    }

    VirtualCamera& Camera(const char* name, glm::vec3 position) {
        VirtualCamera& camera = Create(name).AddComponent<VirtualCamera>();
        camera.transform().SetPosition(position);
        return camera;
    }

    // Priorities in the order follow, third person, cutting, left, right, objective.
    std::array<int, 6> Priorities() const {
        return {manager->followCam->Priority(),           manager->thirdPersonCam->Priority(),
                manager->iceCuttingCam->Priority(),       manager->fishingLeftSideCam->Priority(),
                manager->fishingRightSideCam->Priority(), manager->ftueCam->Priority()};
    }

    CameraManager* manager = nullptr;
    // Points at the object held by the GameManager's asset, so a write here changes the setting
    // the camera manager reads.
    GameConfig* config = nullptr;
};

TEST_F(CameraManagerTest, EachSwitchWritesItsPriorities) {
    manager->SwitchToFishermanCam();
    // The chosen camera is raised above the shared 10; the objective camera gets 25, while the
    // walking and cutting cameras get 20.
    EXPECT_EQ(Priorities(), (std::array<int, 6>{10, 10, 10, 10, 10, 25}));
    manager->SwitchToFollowCamera();
    EXPECT_EQ(Priorities(), (std::array<int, 6>{20, 10, 10, 10, 10, 10}));
    manager->SwitchToIceCuttingCam();
    EXPECT_EQ(Priorities(), (std::array<int, 6>{10, 10, 20, 10, 10, 10}));
    config->cameraAngle = CameraAngle::ThirdPerson;
    manager->SwitchToFollowCamera();
    EXPECT_EQ(Priorities(), (std::array<int, 6>{10, 20, 10, 10, 10, 10}));
}

TEST_F(CameraManagerTest, FishingCameraIsTheSideNearerTheWalkingCameraAndBeatsCutting) {
    manager->SwitchToIceCuttingCam();
    manager->SwitchToFishingCam();  // follow camera at x 0: equally far, so the right side
    // Cutting keeps its 20 and the fishing side goes above it with 25. Squared distances are 25 +
    // 9 + 100 = 134 to both sides, and the tie goes right.
    EXPECT_EQ(Priorities(), (std::array<int, 6>{10, 10, 20, 10, 25, 10}));

    manager->SwitchToIceCuttingCam();
    manager->followCam->transform().SetPosition({-1, 5, -10});
    manager->SwitchToFishingCam();
    // At x -1 the squared distance is 125 to the left and 145 to the right. The right side is back
    // at 10, so the 25 from the earlier switch does not linger.
    EXPECT_EQ(Priorities(), (std::array<int, 6>{10, 10, 20, 25, 10, 10}));
}

TEST_F(CameraManagerTest, CameraAngleIsReadAtEachSwitchAndAnyNonFollowValueIsThirdPerson) {
    manager->SwitchToFollowCamera();
    config->cameraAngle = static_cast<CameraAngle>(7);
    EXPECT_EQ(manager->followCam->Priority(), 20);  // no effect until the next switch
    manager->SwitchToIceCuttingCam();
    // From (4, 3, -6) the squared distance is 38 to the right side and 118 to the left.
    manager->SwitchToFishingCam();  // reference: the third-person camera at x 4, nearer right
    EXPECT_EQ(manager->fishingRightSideCam->Priority(), 25);
    manager->SwitchToFollowCamera();
    // The value 7 takes the same path as ThirdPerson, so an unexpected setting still raises a
    // walking camera.
    EXPECT_EQ(manager->thirdPersonCam->Priority(), 20);
}

}  // namespace
