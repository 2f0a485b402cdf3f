#include <cmath>

#include "soundgen/envelopes.h"
#include "soundgen/families.h"
#include "soundgen/filters.h"
#include "soundgen/noise.h"
#include "soundgen/oscillators.h"
#include "soundgen/tones.h"

namespace soundgen {

namespace {

// A ratchet tooth of the reel: a 2 ms tick of bright noise and a short metallic ping.
Samples ReelClick() {
    Noise noise(21);
    BandPass tick(3500.0, 2.0);
    Samples samples(SampleCount(0.05));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        samples[i] =
            static_cast<float>(tick.Step(noise.White()) * AttackDecay(t, 0.0005, 0.002) * 4.0 +
                               0.4 * Sine(2300.0, t) * AttackDecay(t, 0.001, 0.008));
    }
    FadeEdges(samples, 0.002);
    NormalisePeak(samples, 0.35f);
    return samples;
}

// A landed fish: a rising major arpeggio of bells (C, E, G, then the C above, held).
Samples CatchJingle() {
    Samples samples;
    const double notes[] = {72.0, 76.0, 79.0, 84.0};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        MixInto(samples, Bell(notes[k], last ? 0.9 : 0.45, last ? 0.35 : 0.15),
                SampleCount(0.09 * k));
        if (last) {
            MixInto(samples, Bell(notes[k] - 12.0, 0.9, 0.35), SampleCount(0.09 * k));
        }
    }
    FadeEdges(samples, 0.004);
    NormalisePeak(samples, 0.5f);
    return samples;
}

// A firework burst: a low thump and a crackle of sparks thinning out.
Samples FireworkPop(std::uint64_t seed) {
    Noise noise(seed);
    LowPass boom(180.0);
    HighPass sparkle(2500.0);
    Samples samples(SampleCount(0.7));
    double spark = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        if (t > 0.04 && noise.Uniform() < 0.004 * AttackDecay(t - 0.04, 0.02, 0.2)) {
            spark = noise.Between(0.3, 1.0);
        }
        spark *= 0.97;
        const double white = noise.White();
        samples[i] = static_cast<float>(boom.Step(white) * 6.0 * AttackDecay(t, 0.002, 0.06) +
                                        0.6 * Sine(70.0, t) * AttackDecay(t, 0.002, 0.05) +
                                        sparkle.Step(white) * spark * 0.5);
    }
    FadeEdges(samples, 0.005);
    NormalisePeak(samples, 0.45f);
    return samples;
}

// A soft button press: a short round blip that falls a little in pitch.
Samples ButtonClick() {
    Samples samples(SampleCount(0.06));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        samples[i] =
            static_cast<float>(GlidingSine(1300.0, 900.0, 0.03, t) * AttackDecay(t, 0.002, 0.012));
    }
    FadeEdges(samples, 0.003);
    NormalisePeak(samples, 0.25f);
    return samples;
}

}  // namespace

std::vector<Sound> FeedbackSounds() {
    return {
        {"reel_click", "a tap on the gauge: a 2 ms tick of noise at 3.5 kHz and a 2.3 kHz ping",
         ReelClick(), false},
        {"catch_jingle", "a catch: bells rising C5, E5, G5, C6 (with C5 under the last)",
         CatchJingle(), false},
        {"firework_pop_1", "a firework: a low thump and thinning sparks of high-passed noise",
         FireworkPop(41), false},
        {"firework_pop_2", "a firework: as firework_pop_1, other sparks", FireworkPop(42), false},
        {"button_click", "a button: a 60 ms blip falling from 1.3 kHz to 900 Hz", ButtonClick(),
         false},
    };
}

}  // namespace soundgen
