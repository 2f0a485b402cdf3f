// The soak: random play as fast as the machine allows (taps, drags, loops of random shapes drawn
// on the ice, button presses, joystick moves, restarts) for a span of game time, with the soak's
// rules checked after every frame. Deterministic for a seed, so a broken rule replays.
#pragma once

#include <cstdint>
#include <ostream>

class Simulator;

// Starts the game (unless started) and plays at random for `seconds` of game time, drawing the
// input from `seed`. Prints one closing line: the figures when every rule held, else the seed,
// the frame and the rule broken. Returns kExitDone or, for a broken rule, kExitFailure.
// [Units: seconds of game time] [Limit: seconds > 0]
int RunSoak(Simulator& simulator, double seconds, std::uint64_t seed, std::ostream& out);
