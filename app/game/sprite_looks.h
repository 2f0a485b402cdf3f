// How the interface draws the sprites of the game's screens that the sprite atlas does not hold:
// plain faces in colours of their own.
#pragma once

#include "window/gl_ui_renderer.h"

// The looks of the game's sprites, by name.
window::SpriteLooks GameSpriteLooks();
