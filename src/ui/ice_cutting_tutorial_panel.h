// The hint shown while the player cuts ice. It has no behaviour of its own: the game phases show
// and hide it through the HUD.
#pragma once

#include "ui/hud_panel.h"

class IceCuttingTutorialPanel : public HudPanel {};
