// Automatic play: plays sub-levels as a player would, through the same input paths as a person
// (taps to dismiss the bubble and the tutorial, the joystick to walk up to a fish the objective
// asks for, the spot button, a loop drawn around the fish, taps on the gauge at a human rate,
// the next-level button), printing one line per start, catch, escape and completion and a
// closing summary.
#pragma once

#include <cstdint>
#include <ostream>

class Simulator;

// How the automatic player plays: the figures a player model varies. The defaults are the
// automatic play's own steady player. [Units: seconds of game time, world units]
struct PlayStyle {
    // Longest a sub-level may take before the play gives up.
    double subLevelTimeLimit = 600.0;
    // Wait from the gauge showing to the first tap on it.
    float reactionDelay = 0.0f;
    // Pause between two taps on the gauge (a tap itself lasts two frames): about six taps a
    // second.
    float tapPause = 0.13f;
    // The player stops walking this far from the fish (horizontally).
    float standDistance = 2.5f;
    // Radius of the loop drawn around the fish.
    float loopRadius = 0.8f;
    // Each figure above but the time limit is varied by up to this share of itself, either way,
    // and the loop's centre by up to this share of its radius, drawn from `jitterSeed`.
    // [Limit: 0 to 1; 0 varies nothing]
    float jitter = 0.0f;
    std::uint64_t jitterSeed = 1;
};

struct AutoplayResult {
    int subLevelsCompleted = 0;
    int catches = 0;
    int escapes = 0;
    // Catches of a fish the objective did not ask for (counted in catches too).
    int wrongFish = 0;
    double gameTime = 0.0;  // [Units: seconds of game time]
};

// Starts the game (unless started) and plays until `subLevels` sub-levels are completed or one
// of them takes too long. [Limit: subLevels >= 1]
AutoplayResult RunAutoplay(Simulator& simulator, int subLevels, std::ostream& out,
                           const PlayStyle& style = {});
