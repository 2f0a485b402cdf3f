/*
 * Builds single notes from sines and envelopes, left unnormalised for the callers to scale and
 * mix.
 */
#include "soundgen/tones.h"

#include <cmath>

#include "soundgen/envelopes.h"
#include "soundgen/oscillators.h"

namespace soundgen {

Samples Bell(double note, double seconds, double ring) {
    const double frequency = NoteFrequency(note);
    Samples samples(SampleCount(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        // The upper partials' decays scale with `ring`: at 0.45 s the octave gets 0.18 s.
        const double tone = Sine(frequency, t) * AttackDecay(t, 0.006, ring) +
                            0.35 * Sine(2.0 * frequency, t) * AttackDecay(t, 0.004, ring * 0.4) +
                            0.08 * Sine(3.01 * frequency, t) * AttackDecay(t, 0.003, ring * 0.15);
        // CosineFall gives 1 for negative times, so only the last 50 ms are bent.
        samples[i] = static_cast<float>(tone * CosineFall(t - (seconds - 0.05), 0.05));
    }
    return samples;
}

Samples PadTone(double note, double seconds, double attack, double release) {
    const double frequency = NoteFrequency(note);
    Samples samples(SampleCount(seconds + release));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        const double level = AttackHoldRelease(t, attack, seconds, release);
        // The detuned pair beats slowly, at 0.0024 of the frequency: about once a second at 440
        // Hz. Halving the sum keeps it within -1..1.
        samples[i] = static_cast<float>(
            level * 0.5 * (Sine(frequency * 1.0012, t) + Sine(frequency * 0.9988, t, 1.0)));
    }
    return samples;
}

}  // namespace soundgen
