/*
 * Builds the water sounds from filtered noise and gliding sine bubbles. A shape's settings drive a
 * splash in two stages: a bed of noise over the whole length, then bubbles mixed on top at random
 * times. The result is cut to length, faded and normalised last, so the levels inside only matter
 * relative to each other.
 */
#include <cmath>

#include "soundgen/envelopes.h"
#include "soundgen/families.h"
#include "soundgen/filters.h"
#include "soundgen/noise.h"
#include "soundgen/oscillators.h"

namespace soundgen {

namespace {

// A bubble's ring: a sine whose pitch rises as it shrinks, dying fast.
Samples Bubble(double frequency, double seconds) {
    // Four decay constants long, so the envelope is down to about 0.018 at the end; the glide
    // finishes halfway.
    Samples samples(SampleCount(seconds * 4.0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        samples[i] = static_cast<float>(GlidingSine(frequency, frequency * 1.8, seconds * 2.0, t) *
                                        AttackDecay(t, 0.002, seconds));
    }
    return samples;
}

struct SplashShape {
    std::uint64_t seed = 1;
    double length = 0.5;       // [Units: seconds]
    double centreHigh = 2500;  // the noise band's centre at the impact [Units: Hz]
    double centreLow = 700;    // ... and as it settles [Units: Hz]
    double decay = 0.12;       // [Units: seconds]
    int bubbles = 6;
    double bubbleLow = 500;  // [Units: Hz]
    double bubbleHigh = 1400;
    double flutter = 0.0;  // a tail slapping the water this many times a second; 0: none
    float peak = 0.5f;
};

// Water hit: noise in a band sweeping down as the splash settles, then bubbles rising.
Samples Splash(const SplashShape& shape) {
    // One generator feeds the bed and then the bubbles, so a change of length or an extra draw in
    // the first loop also changes every bubble.
    Noise noise(shape.seed);
    Samples samples(SampleCount(shape.length), 0.0f);
    BandPass band(shape.centreHigh, 0.9);
    LowPass body(350.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        const double sweep = std::exp(-t / (shape.length * 0.3));
        // Retuned on every sample. The sweep has a time constant of 0.3 of the length, so it ends
        // near the low centre without reaching it: from 1800 towards 450 Hz it gets to about 498
        // Hz.
        band.Set(shape.centreLow + (shape.centreHigh - shape.centreLow) * sweep, 0.9);
        double level = AttackDecay(t, 0.004, shape.decay);
        // Without this test a flutter of 0 would still add a tail, as the cubed term would stay at
        // 0.125.
        if (shape.flutter > 0.0) {
            // Cubing narrows the sine's humps into separate slaps: 1 at the crest, 0.125 midway.
            level += 0.7 * AttackDecay(t, 0.02, shape.length * 0.4) *
                     std::pow(0.5 + 0.5 * std::sin(2.0 * kPi * shape.flutter * t), 3.0);
        }
        const double white = noise.White();
        samples[i] = static_cast<float>(level * (band.Step(white) + 1.5 * body.Step(white)));
    }
    for (int k = 0; k < shape.bubbles; ++k) {
        const double at = noise.Between(0.03, shape.length * 0.6);
        const Samples bubble =
            Bubble(noise.Between(shape.bubbleLow, shape.bubbleHigh), noise.Between(0.015, 0.035));
        Samples quiet = bubble;
        for (float& sample : quiet) {
            sample *= static_cast<float>(noise.Between(0.08, 0.2));
        }
        MixInto(samples, quiet, SampleCount(at));
    }
    // Mixing may have lengthened the buffer. A bubble starts by 0.6 of the length and lasts up to
    // 0.14 s, so shapes shorter than 0.35 s can run over. The cut must precede the fade, or the
    // faded end would be lost.
    samples.resize(SampleCount(shape.length));
    FadeEdges(samples, 0.01);
    NormalisePeak(samples, shape.peak);
    return samples;
}

// A fish taking the bait: one round bubble and a soft touch of water.
Samples Plop() {
    // The bubble sets the length, 0.18 s, and the noise is added within it.
    Samples samples = Bubble(380.0, 0.045);
    Noise noise(5);
    LowPass soft(900.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] += static_cast<float>(0.3 * soft.Step(noise.White()) *
                                         AttackDecay(TimeAt(i), 0.002, 0.02));
    }
    FadeEdges(samples, 0.004);
    NormalisePeak(samples, 0.45f);
    return samples;
}

}  // namespace

std::vector<Sound> WaterSounds() {
    SplashShape hook;
    hook.seed = 11;
    hook.length = 0.35;
    hook.centreHigh = 3200;
    hook.centreLow = 1200;
    hook.decay = 0.05;
    hook.bubbles = 4;
    hook.bubbleLow = 900;
    hook.bubbleHigh = 1800;
    hook.peak = 0.4f;
    SplashShape piece;
    piece.seed = 12;
    piece.length = 0.8;
    piece.centreHigh = 1800;
    piece.centreLow = 450;
    piece.decay = 0.16;
    piece.bubbles = 10;
    piece.bubbleLow = 350;
    piece.bubbleHigh = 900;
    SplashShape escape;
    // Keeps the default sweep and bubble pitches.
    escape.seed = 13;
    escape.length = 0.7;
    escape.decay = 0.08;
    escape.flutter = 14.0;
    escape.bubbles = 8;
    escape.peak = 0.45f;
    return {
        {"hook_splash", "the hook going in: a small bright splash and four high bubbles",
         Splash(hook), false},
        {"piece_splash",
         "the cut piece falling in: a deep splash sweeping from 1.8 kHz to 450 Hz, ten bubbles",
         Splash(piece), false},
        {"escape_splash", "a fish getting away: a splash with a tail slapping 14 times a second",
         Splash(escape), false},
        {"bite_plop", "a bite: one bubble rising from 380 Hz with a soft touch of water", Plop(),
         false},
    };
}

}  // namespace soundgen
