#include "player/player_fishing.h"

#include "platform/game_object.h"

void PlayerFishing::OnCreate() {
    RegisterOperation("ResetIsFishOnHookFlag", [this] { ResetIsFishOnHookFlag(); });
    fishingPole = gameObject().GetComponentInChildren<FishingPole>(true);
    EnableFishingPole(false);
}

void PlayerFishing::OnStart() {
    fishingPole->InitializePoleAndBait();
}

void PlayerFishing::EnableFishingPole(bool enable) {
    fishingPole->gameObject().SetActive(enable);
}

void PlayerFishing::StopFishing() {
    _isFishing = false;
    CallLater("ResetIsFishOnHookFlag", kResetFishOnHookDelay);
}
