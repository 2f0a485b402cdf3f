// The simulator's `dump`: the observable state of the game as one JSON object (frame and time,
// stored progress, the objective, panels, screens, buttons, cameras, fishing, gauge, hook, cut,
// player, gear, fish, analytics and the error log). Enumerations by name, positions as [x, y, z],
// real numbers to 4 decimals, a number that is not finite as "NaN", "-NaN", "Infinity" or
// "-Infinity".
#pragma once

#include <nlohmann/json.hpp>

class Simulator;

// The state of the simulator's game; before the start only the stored values and the logs.
nlohmann::ordered_json DumpState(Simulator& simulator);
