/*
 * Shows and hides a screen through its object's active flag and forwards its button's clicks.
 */
#include "ui/ui_screen.h"

#include "core/game_object.h"
#include "widgets/button.h"

void UIScreen::Show(std::function<void()> callback) {
    gameObject().SetActive(true);
    // Stored after activation, so a Hide made by the enable steps runs the earlier callback, not
    // this one.
    hideCallback = std::move(callback);
}

void UIScreen::Hide() {
    if (hideCallback) {
        // A copy runs: the callback may store another one, which would destroy it mid-call.
        const std::function<void()> callback = hideCallback;
        try {
            callback();
        } catch (...) {
            hideCallback = nullptr;
            throw;
        }
    }
    // Also clears what the callback stored, so a Show made from inside it ends hidden.
    hideCallback = nullptr;
    gameObject().SetActive(false);
}

void UIScreen::OnCreate() {
    auto* button = gameObject().GetComponent<platform::Button>();
    if (button == nullptr) {
        button = &gameObject().AddComponent<platform::Button>();
    }
    _tapListener = button->OnClick.Connect([this] { OnScreenTap(); });
}
