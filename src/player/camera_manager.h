// Chooses which virtual camera the player sees in each phase of the game by setting priorities;
// the camera director shows the highest and blends between them.
#pragma once

#include "core/object.h"
#include "game_manager/singleton.h"
#include "render_model/virtual_camera.h"

class CameraManager : public Singleton<CameraManager> {
  public:
    // Priorities: resting, walking and cutting, objective and fishing.
    static constexpr int kRestingPriority = 10;
    static constexpr int kWalkingPriority = 20;
    static constexpr int kFocusPriority = 25;

    // ---- Set in the scene ----
    platform::Ref<platform::VirtualCamera> followCam;            // walking, Follow mode
    platform::Ref<platform::VirtualCamera> thirdPersonCam;       // walking, ThirdPerson mode
    platform::Ref<platform::VirtualCamera> iceCuttingCam;        // drawing the cut
    platform::Ref<platform::VirtualCamera> fishingLeftSideCam;   // fishing, left of the character
    platform::Ref<platform::VirtualCamera> fishingRightSideCam;  // fishing, right of it
    platform::Ref<platform::VirtualCamera> ftueCam;              // objective at level start

    void SwitchToFishermanCam();
    void SwitchToFollowCamera();
    void SwitchToIceCuttingCam();
    // The fishing side camera nearer the walking camera of the current mode (right on a tie).
    void SwitchToFishingCam();
    void ResetFishingSideCams();

  private:
    // Any camera angle but Follow counts as third person here.
    static bool IsThirdPersonMode();
};
