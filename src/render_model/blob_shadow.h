// A soft round shadow under its object: a dark disc fading to its rim, laid on the horizontal
// surface at `surfaceHeight` straight below the object, smaller and fainter as the object rises
// above it. Drawn while enabled on an active object.
#pragma once

#include "core/component.h"

namespace platform {

class BlobShadow : public Component {
  public:
    // Radius of the disc when the object is on the surface. [Units: world units; Limit: > 0]
    float radius = 0.5f;
    // Darkness at the centre. [Limit: 0 to 1]
    float opacity = 0.35f;
    // Height of the surface the shadow lies on, in world coordinates. [Units: world units]
    float surfaceHeight = 0.0f;
};

}  // namespace platform
