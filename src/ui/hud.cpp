#include "ui/hud.h"

#include "game_manager/game_manager.h"
#include "player/player_fishing.h"
#include "ui/ice_cutting_tutorial_panel.h"

void Hud::OnCreate() {
    _fishCaught = Fish::FishCaught.Connect([this](Fish& fish) { FishCaught(fish); });
    for (HudPanel* panel : gameObject().GetComponentsInChildren<HudPanel>(true)) {
        hudPanels.Add(*panel);
        panel->gameObject().SetActive(false);
    }
}

void Hud::ShowIceCuttingButton() {
    iceCuttingButton->SetActive(true);
    continueFishingButton->SetActive(false);
}

void Hud::ShowContinueFishingButton() {
    iceCuttingButton->SetActive(false);
    continueFishingButton->SetActive(true);
}

void Hud::HideFishingButtons() {
    iceCuttingButton->SetActive(false);
    continueFishingButton->SetActive(false);
}

bool Hud::IsFishingXButtonActive() const {
    return continueFishingButton->ActiveInHierarchy();
}

void Hud::OnSelectSpotButtonPressed() {
    ShowContinueFishingButton();
    GameManager::Instance().IceCutting();
}

void Hud::OnContinueFisshingButtonPressed() {
    ShowIceCuttingButton();
    if (catchingfishProgress->ActiveSelf() && PlayerFishing::Instance().fishOnHook) {
        // Giving up while a fish fights on the line lets it get away (which returns to walking):
        // left on the gauge, it would hang from a hidden hook and be landed or lost from there.
        PlayerFishing::Instance().FishEscaped();
    } else {
        GameManager::Instance().ReturnToWalking();
    }
    HidePanel<IceCuttingTutorialPanel>();
}

void Hud::ShowCatchingFishProgress(bool enable) {
    catchingfishProgress->SetActive(enable);
}

void Hud::FishCaught(Fish& /*fish*/) {
    catchingfishProgress->SetActive(true);
}
