// The base of every HUD panel. It adds nothing of its own: it is what the HUD's panel registry
// looks for under the HUD.
#pragma once

#include "core/component.h"

class HudPanel : public platform::Component {};
