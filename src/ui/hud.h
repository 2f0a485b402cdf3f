// The in-game overlay: the two phase buttons, the object that holds the catch gauge, and the
// registry of HUD panels, found under the HUD when it is created and reached by exact class.
#pragma once

#include "core/event.h"
#include "core/game_object.h"
#include "core/object.h"
#include "fish/fish.h"
#include "game_manager/singleton.h"
#include "ui/class_registry.h"
#include "ui/hud_panel.h"

class Hud : public Singleton<Hud> {
  public:
    // ---- Set in the scene ----
    // Starts choosing a spot and cutting (press bound to OnSelectSpotButtonPressed).
    platform::Ref<platform::GameObject> iceCuttingButton;
    // Shown while cutting and fishing; gives up and walks again (press bound to
    // OnContinueFisshingButtonPressed). Its visibility tells that the player is at the hole.
    platform::Ref<platform::GameObject> continueFishingButton;
    // Carries the catch gauge: showing it starts the gauge, hiding it ends it.
    platform::Ref<platform::GameObject> catchingfishProgress;

    // ---- Filled when created ----
    // Every panel under the HUD, by exact class; all hidden once the HUD exists.
    ClassRegistry<HudPanel> hudPanels{"HUD panel"};

    // ---- Panels ---- (T is exactly a panel class; other classes throw EmptyReferenceError)
    // Activates the panel's object; its enable step runs before this returns.
    template <class T>
    void ShowPanel() {
        hudPanels.Get<T>().gameObject().SetActive(true);
    }
    template <class T>
    void HidePanel() {
        hudPanels.Get<T>().gameObject().SetActive(false);
    }
    template <class T>
    T& GetPanel() {
        return hudPanels.Get<T>();
    }
    // True while any panel is shown.
    bool ActivePanel() const { return hudPanels.AnyActive(); }

    // ---- Phase buttons ----
    // Ice-cutting button shown, then continue-fishing button hidden (walking).
    void ShowIceCuttingButton();
    // Ice-cutting button hidden, then continue-fishing button shown (cutting and fishing).
    void ShowContinueFishingButton();
    void HideFishingButtons();
    // Whether the continue-fishing button is active in the scene: the player is at the hole.
    bool IsFishingXButtonActive() const;
    // Press handler of the ice-cutting button: continue-fishing button, then the cutting phase.
    void OnSelectSpotButtonPressed();
    // Press handler of the continue-fishing button: ice-cutting button, walking, cutting hint
    // hidden (shown or not). With a fish on the line (gauge shown) the fish gets away.
    void OnContinueFisshingButtonPressed();

    // ---- Catch gauge ----
    void ShowCatchingFishProgress(bool enable);
    // Handler of Fish::FishCaught: shows the catch gauge, whichever fish it was.
    void FishCaught(Fish& fish);

  protected:
    // Subscribes to Fish::FishCaught, then registers and hides every panel under the HUD,
    // inactive ones included, depth first.
    void OnCreate() override;

  private:
    platform::Connection _fishCaught;  // ends with the HUD
};
