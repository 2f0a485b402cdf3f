// Automatic play: plays sub-levels as a player would, through the same input paths as a person
// (taps to dismiss the bubble and the tutorial, the joystick to walk up to a fish the objective
// asks for, the spot button, a loop drawn around the fish, taps on the gauge at a human rate,
// the next-level button), printing one line per start, catch, escape and completion and a
// closing summary.
#pragma once

#include <ostream>

class Simulator;

struct AutoplayResult {
    int subLevelsCompleted = 0;
    int catches = 0;
    int escapes = 0;
    double gameTime = 0.0;  // [Units: seconds of game time]
};

// Starts the game (unless started) and plays until `subLevels` sub-levels are completed or one
// of them takes too long. [Limit: subLevels >= 1]
AutoplayResult RunAutoplay(Simulator& simulator, int subLevels, std::ostream& out);
