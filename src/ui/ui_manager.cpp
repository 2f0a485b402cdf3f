/*
 * Gathers the screens and prepares the HUD through `uiHud`, which OnCreate must fill before
 * SetupFTUE runs.
 */
#include "ui/ui_manager.h"

#include "ui/big_objective_bubble.h"

void UIManager::OnCreate() {
    uiHud = &Hud::Instance();
    for (UIScreen* screen : gameObject().GetComponentsInChildren<UIScreen>(true)) {
        screens.Add(*screen);
        screen->Hide();
    }
    uiHud->ShowCatchingFishProgress(false);
}

void UIManager::EnableJoystick(bool enable) {
    joystick->SetActive(enable);
}

void UIManager::SetupFTUE() {
    uiHud->HideFishingButtons();
    // EnableJoystick(true) brings it back.
    joystick->SetActive(false);
    uiHud->ShowPanel<BigObjectiveBubble>();
}
