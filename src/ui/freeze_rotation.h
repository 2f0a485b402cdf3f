// Keeps an object unrotated in world space whatever its parent does; position and scale are
// left alone.
#pragma once

#include "core/component.h"

class FreezeRotation : public platform::Component {
  protected:
    // Sets the world rotation to the identity.
    void OnUpdate() override;
};
