// Part of the hook's rig: when its object becomes active again (the pole is shown for a new
// cut), any fish still hanging from the hook is removed.
#pragma once

#include "core/component.h"

class FishingHook : public platform::Component {
  public:
    // Destroys (at the end of the frame) the object of every fish on an active object at or below
    // this one; nothing while this object is inactive.
    void RemoveFishFromHook();

  protected:
    void OnEnable() override { RemoveFishFromHook(); }
};
