/*
 * Switches the game between walking, cutting and fishing by driving the cutter, cameras, joystick,
 * HUD and pole through their singletons. IsWalking derives the phase from the cutter object's
 * active flag and the player's fishing state, so the commands must keep both up to date.
 */
#include "game_manager/game_manager.h"

#include "engine/engine.h"
#include "ice_cutting/ice_cutter.h"
#include "player/camera_manager.h"
#include "player/player_fishing.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/ui_manager.h"

namespace {

// [Units: frames/s]
constexpr int kTargetFrameRate = 60;

void ShowIceCutter(bool show) {
    IceCutter::Instance().gameObject().SetActive(show);
}

}  // namespace

void GameManager::OnCreate() {
    // The name must match the string that ReturnToWalking passes to CallLater.
    RegisterOperation("HideFishingPole", [this] { HideFishingPole(); });
    platform::AppSettings& settings = platform::Engine::Current().Settings();
    settings.SetTargetFrameRate(kTargetFrameRate);
    settings.SetScreenSleepTimeout(platform::AppSettings::kNeverSleep);
}

void GameManager::OnStart() {
    ShowIceCutter(false);
}

void GameManager::IceCutting() {
    Hud::Instance().ShowPanel<IceCuttingTutorialPanel>();
    CameraManager::Instance().SwitchToIceCuttingCam();
    UIManager::Instance().EnableJoystick(false);
    ShowIceCutter(true);
}

void GameManager::IceCuttingCompleted() {
    Hud::Instance().HidePanel<IceCuttingTutorialPanel>();
    PlayerFishing::Instance().EnableFishingPole(true);
    ShowIceCutter(false);
    CameraManager::Instance().SwitchToFishingCam();
}

void GameManager::ReturnToWalking() {
    CallLater("HideFishingPole", kHideFishingPoleDelay);
    ShowIceCutter(false);
    CameraManager::Instance().SwitchToFollowCamera();
    UIManager::Instance().EnableJoystick(true);
    PlayerFishing::Instance().StopFishing();
    Hud::Instance().ShowIceCuttingButton();
}

void GameManager::CaughtFish() {
    Hud::Instance().HideFishingButtons();
}

void GameManager::HideFishingPole() {
    // The phase may have changed during the delay: if cutting starts one second after
    // ReturnToWalking, the cutter is active when this call arrives and the pole is left alone.
    if (IsWalking()) {
        PlayerFishing::Instance().EnableFishingPole(false);
    }
}

bool GameManager::IsWalking() const {
    // Reads the flag that ShowIceCutter sets, so hiding the cutter by other means would not count
    // as leaving the cutting phase.
    return !IceCutter::Instance().gameObject().ActiveSelf() &&
           !PlayerFishing::Instance().IsFishing();
}
