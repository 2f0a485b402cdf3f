/*
 * Raises the camera of the current phase above the others by priority. The objective, walking and
 * cutting switches set all six cameras, so they work from any earlier state. The fishing switch
 * changes just one side camera and the objective camera, leaving the walking ones as they were.
 */
#include "player/camera_manager.h"

#include <glm/geometric.hpp>

#include "game_manager/game_manager.h"

bool CameraManager::IsThirdPersonMode() {
    // Read from the config at each call, so a changed mode takes effect at the next switch.
    return GameManager::Instance().gameConfig->cameraAngle != CameraAngle::Follow;
}

void CameraManager::SwitchToFishermanCam() {
    ftueCam->SetPriority(kFocusPriority);
    followCam->SetPriority(kRestingPriority);
    thirdPersonCam->SetPriority(kRestingPriority);
    iceCuttingCam->SetPriority(kRestingPriority);
    ResetFishingSideCams();
}

void CameraManager::SwitchToFollowCamera() {
    const bool thirdPerson = IsThirdPersonMode();
    followCam->SetPriority(thirdPerson ? kRestingPriority : kWalkingPriority);
    thirdPersonCam->SetPriority(thirdPerson ? kWalkingPriority : kRestingPriority);
    iceCuttingCam->SetPriority(kRestingPriority);
    ResetFishingSideCams();
    ftueCam->SetPriority(kRestingPriority);
}

void CameraManager::SwitchToIceCuttingCam() {
    followCam->SetPriority(kRestingPriority);
    thirdPersonCam->SetPriority(kRestingPriority);
    iceCuttingCam->SetPriority(kWalkingPriority);
    ResetFishingSideCams();
    ftueCam->SetPriority(kRestingPriority);
}

void CameraManager::SwitchToFishingCam() {
    // Distance is measured from the walking camera of the current mode, so the view moves to the
    // closer side.
    const platform::VirtualCamera& reference = IsThirdPersonMode() ? *thirdPersonCam : *followCam;
    const glm::vec3 from = reference.transform().Position();
    const float toLeft = glm::distance(from, fishingLeftSideCam->transform().Position());
    const float toRight = glm::distance(from, fishingRightSideCam->transform().Position());
    if (toLeft < toRight) {
        // At 25 it outranks a walking camera still at 20, which leads again once
        // ResetFishingSideCams puts the sides back to 10.
        fishingLeftSideCam->SetPriority(kFocusPriority);
    } else {
        fishingRightSideCam->SetPriority(kFocusPriority);
    }
    ftueCam->SetPriority(kRestingPriority);
}

void CameraManager::ResetFishingSideCams() {
    fishingLeftSideCam->SetPriority(kRestingPriority);
    fishingRightSideCam->SetPriority(kRestingPriority);
}
