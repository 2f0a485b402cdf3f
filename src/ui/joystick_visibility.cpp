/*
 * Applies the tuning record's joystick setting to both images once, at creation.
 */
#include "ui/joystick_visibility.h"

#include "game_manager/game_manager.h"

void JoystickVisibility::ShowJoystick(bool show) {
    joystickBg->SetEnabled(show);
    joystickHandle->SetEnabled(show);
}

void JoystickVisibility::OnCreate() {
    ShowJoystick(GameManager::Instance().gameConfig->showJoystick);
}
