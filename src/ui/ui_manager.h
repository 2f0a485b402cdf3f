// The screen manager: the registry of full screens under it (found and hidden when it is
// created, then shown and hidden by exact class), the on-screen joystick, and the preparation of
// the HUD at every level start.
#pragma once

#include <functional>

#include "core/game_object.h"
#include "core/object.h"
#include "game_manager/singleton.h"
#include "ui/class_registry.h"
#include "ui/hud.h"
#include "ui/ui_screen.h"

class UIManager : public Singleton<UIManager> {
  public:
    // ---- Set in the scene ----
    // The on-screen joystick widget's object: off while cutting ice, on while walking.
    platform::Ref<platform::GameObject> joystick;

    // ---- Filled when created ----
    // Every screen under the manager, by exact class; all hidden once the manager exists.
    ClassRegistry<UIScreen> screens{"screen"};
    // The HUD singleton.
    platform::Ref<Hud> uiHud;

    // ---- Screens ---- (T is exactly a screen class; other classes throw EmptyReferenceError)
    // Shows the screen, storing `hideCallback` (or clearing a stored one) for its next Hide.
    template <class T>
    void ShowScreen(std::function<void()> hideCallback = {}) {
        screens.Get<T>().Show(std::move(hideCallback));
    }
    // Hides the screen (running a stored callback, even when the screen is already hidden).
    template <class T>
    void HideScreen() {
        T& screen = screens.Get<T>();
        screen.Hide();
        screen.gameObject().SetActive(false);
    }
    // True while any screen is shown.
    bool ActiveScreens() const { return screens.AnyActive(); }

    // ---- Joystick and level start ----
    void EnableJoystick(bool enable);
    // Level start: both phase buttons hidden, joystick off, objective bubble shown.
    void SetupFTUE();

  protected:
    // Takes the HUD, registers and hides every screen under the manager (inactive ones
    // included, depth first), then hides the catch gauge's object.
    void OnCreate() override;
};
