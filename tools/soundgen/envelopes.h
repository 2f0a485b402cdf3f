// Envelopes: gains over time that shape a sound's loudness.
#pragma once

#include <cmath>

#include "soundgen/sound.h"

namespace soundgen {

// A linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
inline double AttackDecay(double time, double attack, double decay) {
    if (time < 0.0) {
        return 0.0;
    }
    if (time < attack) {
        return time / attack;
    }
    return std::exp(-(time - attack) / decay);
}

// A rise over `attack`, held at 1 until `length`, then a linear fall over `release`; 0 outside.
inline double AttackHoldRelease(double time, double attack, double length, double release) {
    if (time < 0.0 || time >= length + release) {
        return 0.0;
    }
    if (time < attack) {
        return time / attack;
    }
    return time < length ? 1.0 : 1.0 - (time - length) / release;
}

// 1 at `time` 0 falling to 0 at `length` along a half cosine.
inline double CosineFall(double time, double length) {
    if (time <= 0.0) {
        return 1.0;
    }
    return time >= length ? 0.0 : 0.5 * (1.0 + std::cos(kPi * time / length));
}

}  // namespace soundgen
