#include <cmath>

#include "soundgen/families.h"
#include "soundgen/filters.h"
#include "soundgen/noise.h"

namespace soundgen {

namespace {

// Wind over the lake: noise through a band whose centre drifts, in slow gusts. Every drift and
// gust completes whole cycles in the loop, and the filters run round the loop once before it is
// kept, so the end meets the start.
Samples Wind() {
    constexpr double kLength = 12.0;
    Noise noise(61);
    const std::size_t count = SampleCount(kLength);
    Samples white(count);
    for (float& sample : white) {
        sample = static_cast<float>(noise.White());
    }
    BandPass howl(500.0, 2.5);
    LowPass rumble(160.0);
    Samples samples(count);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            const double phase = 2.0 * kPi * TimeAt(i) / kLength;
            howl.Set(480.0 + 220.0 * std::sin(2.0 * phase) + 90.0 * std::sin(5.0 * phase + 1.0),
                     2.5);
            const double gust =
                0.6 + 0.25 * std::sin(3.0 * phase + 0.5) + 0.15 * std::sin(7.0 * phase + 2.0);
            samples[i] =
                static_cast<float>(gust * (howl.Step(white[i]) + 0.8 * rumble.Step(white[i])));
        }
    }
    // Quiet: about as loud as the music, well under the effects.
    NormalisePeak(samples, 0.07f);
    return samples;
}

}  // namespace

std::vector<Sound> AmbienceSounds() {
    return {{"wind",
             "wind over the lake: noise in a drifting band around 480 Hz, in slow gusts "
             "(a 12 s loop)",
             Wind(), true}};
}

}  // namespace soundgen
