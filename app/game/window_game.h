// The game in a window: played by a person with real frame times, or driven by a scenario or
// automatic play with the simulator's fixed frames, every frame drawn; a screenshot at the end.
#pragma once

#include <ostream>

#include "game/window_options.h"

// Opens the window and runs the game as `options` say. Scenario dumps and autoplay lines go to
// `out`, messages to `errors`. Returns an exit code as the simulator's (0 done, 1 a fault,
// 2 bad input). Throws SimulatorError, before the window opens, when the screenshot cannot be
// written, and window::WindowError when there is no display to open a window on.
int RunWindowGame(const WindowGameOptions& options, std::ostream& out, std::ostream& errors);
