// Keeps the character on the ice: after every frame's movement its position is held inside the
// square ice field (side levelSize of the tuning record, centred on the origin), less a margin.
#pragma once

#include "core/component.h"

class StayOnLake : public platform::Component {
  public:
    // Distance kept from the field's edge. [Units: world units] [Limit: >= 0]
    float margin = 0.5f;

  protected:
    // Late, so that it runs after the walking animation has moved the character.
    void OnLateUpdate() override;
};
