#include <cmath>
#include <string>

#include "soundgen/envelopes.h"
#include "soundgen/families.h"
#include "soundgen/filters.h"
#include "soundgen/noise.h"

namespace soundgen {

namespace {

// A footstep on snow: a soft low thud under a crunch of many tiny grains of band-passed noise,
// denser at the heel, thinning out as the foot settles.
Samples Footstep(std::uint64_t seed) {
    Noise noise(seed);
    const double length = noise.Between(0.16, 0.2);
    Samples samples(SampleCount(length + 0.02), 0.0f);
    BandPass crunch(noise.Between(1800.0, 2600.0), 1.2);
    LowPass thud(220.0);
    double grain = 0.0;  // the current grain's gain, falling fast
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        const double density = 0.12 * AttackDecay(t, 0.012, length / 3.0);
        if (noise.Uniform() < density) {
            grain = noise.Between(0.4, 1.0);
        }
        grain *= 0.985;
        const double body = thud.Step(noise.White()) * AttackDecay(t, 0.008, 0.035) * 3.0;
        samples[i] = static_cast<float>(crunch.Step(noise.White() * grain) + body);
    }
    FadeEdges(samples, 0.004);
    NormalisePeak(samples, 0.3f);
    return samples;
}

// The scrape of the cutter on ice: bright band-passed noise in strokes, a whole number of strokes
// to the loop and the filters run round it once before it is kept, so the loop's end meets its
// start.
Samples Scrape() {
    constexpr double kLength = 1.2;
    constexpr int kStrokes = 9;
    Noise noise(77);
    const std::size_t count = SampleCount(kLength);
    Samples white(count);
    for (float& sample : white) {
        sample = static_cast<float>(noise.White());
    }
    BandPass hiss(3200.0, 1.5);
    BandPass grind(900.0, 3.0);
    Samples samples(count);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            const double t = TimeAt(i);
            const double stroke = 0.55 + 0.45 * std::sin(2.0 * kPi * kStrokes * t / kLength);
            samples[i] = static_cast<float>(
                stroke * (hiss.Step(white[i]) + 0.6 * grind.Step(white[i] * stroke)));
        }
    }
    NormalisePeak(samples, 0.25f);
    return samples;
}

}  // namespace

std::vector<Sound> SnowSounds() {
    std::vector<Sound> sounds;
    for (int variant = 1; variant <= 4; ++variant) {
        sounds.push_back({"footstep_" + std::to_string(variant),
                          "a step on snow: a low thud under a crunch of band-passed noise grains "
                          "(variant " +
                              std::to_string(variant) + ")",
                          Footstep(100 + variant), false});
    }
    sounds.push_back({"ice_scrape",
                      "the cutter scraping the ice: band-passed noise in nine strokes a loop",
                      Scrape(), true});
    return sounds;
}

}  // namespace soundgen
