// A fish under the ice: its colour and size class, and the class-wide events every fish raises.
// (Its behaviour on the navigation mesh comes with the fish behaviour work.)
#pragma once

#include "levels/level_enums.h"
#include "platform/component.h"
#include "platform/event.h"

class Fish : public platform::Component {
  public:
    // ---- Class-wide events; handlers get the fish concerned, in subscription order ----
    // A fish has taken the hook and hangs from the line.
    static inline platform::Event<Fish&> FishCaught;
    // A fish flees.
    static inline platform::Event<Fish&> FishRanAway;
    // A landed fish has been captured.
    static inline platform::Event<Fish&> FishCaptured;

    // Set by the spawner.
    FishColor fishColor = FishColor::Blue;
    FishSize fishSize = FishSize::Small;
};
