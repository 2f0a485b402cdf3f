// Oscillators: a tone at a frequency, as a function of time.
#pragma once

#include <algorithm>
#include <cmath>

#include "soundgen/sound.h"

namespace soundgen {

// Frequency of MIDI note `note` (69 is A at 440 Hz). [Units: Hz]
inline double NoteFrequency(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline double Sine(double frequency, double time, double phase = 0.0) {
    return std::sin(2.0 * kPi * frequency * time + phase);
}

// A sine whose frequency glides exponentially from `from` to `to` over `glide` seconds, then
// holds; the phase is the integral of the frequency, so the glide has no jumps.
inline double GlidingSine(double from, double to, double glide, double time) {
    const double rate = std::log(to / from) / glide;
    const double t = std::min(time, glide);
    double phase = rate != 0.0 ? from * (std::exp(rate * t) - 1.0) / rate : from * t;
    phase += to * (time - t);
    return std::sin(2.0 * kPi * phase);
}

}  // namespace soundgen
