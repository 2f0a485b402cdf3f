// The game's tiling textures.
#pragma once

#include "texture_kit.h"

namespace assetgen {

// Blue-white ice with cracks, frost and drifts of snow; alpha is how opaque it is (clear ice
// lets the water show, snow does not).
Image MakeIceTexture();
// Soft white snow with blue shade and a little sparkle.
Image MakeSnowTexture();
// Dark blue water with ripples.
Image MakeWaterTexture();

}  // namespace assetgen
