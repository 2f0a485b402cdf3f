/*
 * Links finger taps to the gauge component on the same object. Enabling prepares the gauge and
 * connects the tap handler, and disabling disconnects it, so taps reach the gauge between those
 * two calls.
 */
#include "player/catch_fish_progress.h"

#include <glm/geometric.hpp>

#include "core/game_object.h"
#include "engine/engine.h"
#include "game_manager/game_manager.h"
#include "player/player_fishing.h"

void CatchFishProgress::OnCreate() {
    catchingFishProgressBar = gameObject().GetComponent<CatchingFishProgressBar>();
}

void CatchFishProgress::OnEnable() {
    catchingFishProgressBar->Activate(false);
    // Emptying comes first because Fill adds to the present amount: 0 + 0.5 gives 0.5, whatever an
    // earlier attempt left behind.
    catchingFishProgressBar->Empty();
    catchingFishProgressBar->Fill(kStartFill);
    _tap = engine().GetInput().Touch().OnFingerTap.Connect(
        [this](const platform::Finger& finger) { OnFingerTap(finger); });
}

void CatchFishProgress::OnDisable() {
    _tap.Disconnect();
}

void CatchFishProgress::OnFingerTap(const platform::Finger& /*finger*/) {
    // Activate(true) sets the flag tested here, so later taps skip this branch and do not start
    // the animation again.
    if (!catchingFishProgressBar->IsActive()) {
        catchingFishProgressBar->Activate(true);
        PlayerFishing::Instance().StartFishCatchingAnimation();
    }
    catchingFishProgressBar->Fill(GameManager::Instance().gameConfig->fillAmountOnTap);
}

void CatchFishProgress::SetFish(::Fish& fish) {
    _fish = fish;
    const GameConfig& config = *GameManager::Instance().gameConfig;
    const float scale = glm::length(fish.transform().LocalScale());
    catchingFishProgressBar->SetDepletionSpeed(config.catchDefaultDepletionSpeed * scale /
                                               config.catchDepletionSpeedReferenceFishScale);
}
