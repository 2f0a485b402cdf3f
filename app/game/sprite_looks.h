// How the interface draws each sprite the game's screens name.
#pragma once

#include "window/gl_ui_renderer.h"

// The looks of the game's sprites, by name.
window::SpriteLooks GameSpriteLooks();
