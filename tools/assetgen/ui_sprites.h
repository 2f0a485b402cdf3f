// The interface's sprites (panels, buttons, controls, icons, marks), drawn at twice the size
// they show at on the 1080 x 1920 screen and packed into one atlas: ui_atlas.png and its index,
// ui_atlas.txt.
//
// The index, one line a sprite after the header line "atlas <edge> <pixels per display unit>":
//   <name> <x> <y> <width> <height> <left> <bottom> <right> <top> [<track>]
// x and y are the sprite's top-left pixel in the PNG; left .. top its nine-slice borders (pixels
// kept unstretched at each edge; 0 0 0 0 stretches the whole sprite); track names the sprite a
// filled image of this one is drawn over.
#pragma once

#include <string>

#include "texture_kit.h"

namespace assetgen {

// Edge of the square atlas. [Units: pixels]
inline constexpr int kUiAtlasSize = 2048;

Image MakeUiAtlas();
std::string MakeUiAtlasIndex();

}  // namespace assetgen
