// The press binding of a scene button: a component beside the Button that calls its action on
// every click, for as long as the binding exists (the scene's version of an authored OnClick
// entry).
#pragma once

#include <functional>

#include "core/component.h"
#include "core/event.h"
#include "core/game_object.h"

class ClickBinding : public platform::Component {
  public:
    // Set in the scene: what a click does.
    std::function<void()> action;

  protected:
    // Connects to the Button on the same object. Throws EmptyReferenceError without one.
    void OnCreate() override;

  private:
    platform::Connection _click;
};

// Adds a ClickBinding running `action` to the button's object.
void BindClick(platform::GameObject& button, std::function<void()> action);
