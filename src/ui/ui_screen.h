// The base of every full screen (a user-interface layer over the game view). A screen is shown
// by activating its object and hidden by deactivating it; it can be shown with a hide callback
// that runs once when it is next hidden.
#pragma once

#include <functional>

#include "core/component.h"
#include "core/event.h"

class UIScreen : public platform::Component {
  public:
    // Stored by Show, run and cleared by Hide.
    std::function<void()> hideCallback;

    // ---- Showing and hiding ----
    // Activates the screen's object (its enable steps run first), then stores `callback`,
    // replacing a stored one; an empty callback clears it.
    void Show(std::function<void()> callback = {});
    // Runs the stored callback, if any, while the screen is still active; clears it (also when
    // it fails, so that it never runs twice); then deactivates the screen's object.
    void Hide();

    // ---- Taps ----
    // Called on a click of the screen's own button. Does nothing here.
    virtual void OnScreenTap() {}

  protected:
    // Takes the button on the screen's object (adding one when there is none) and makes its
    // clicks call OnScreenTap.
    void OnCreate() override;

  private:
    platform::Connection _tapListener;
};
