// A test component that runs a callback whenever its object becomes active, to see what state
// the rest of the scene is in at that moment.
#pragma once

#include <functional>

#include "core/component.h"

class EnableProbe : public platform::Component {
  public:
    std::function<void()> onEnable;

  protected:
    void OnEnable() override {
        if (onEnable) {
            onEnable();
        }
    }
};
