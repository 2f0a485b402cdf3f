/*
 * Ties the pause panel's visibility to the engine's pause. The panel's active flag is the only
 * record of the menu being open, so Open and Close change both together and return early when
 * there is nothing to change.
 */
#include "ui/pause_menu.h"

#include "engine/engine.h"

bool PauseMenu::IsOpen() const {
    return panel && panel->ActiveSelf();
}

void PauseMenu::Open() {
    if (IsOpen()) {
        return;
    }
    panel->SetActive(true);
    engine().SetPaused(true);
}

void PauseMenu::Close() {
    if (!IsOpen()) {
        return;
    }
    panel->SetActive(false);
    engine().SetPaused(false);
}

void PauseMenu::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void PauseMenu::RestartLevel() {
    // Closing first lifts the pause, so the engine is not left paused for the scene loaded next.
    Close();
    engine().LoadScene(restartScene);
}

void PauseMenu::Quit() {
    OnQuit.Raise();
}

void PauseMenu::OnCreate() {
    _instance = this;
    if (panel) {
        panel->SetActive(false);
    }
}

void PauseMenu::OnDestroy() {
    if (IsOpen()) {
        engine().SetPaused(false);
    }
}
