#include <cmath>

#include "soundgen/envelopes.h"
#include "soundgen/families.h"
#include "soundgen/filters.h"
#include "soundgen/noise.h"
#include "soundgen/oscillators.h"

namespace soundgen {

namespace {

// The ice giving way: a sharp high-passed snap, a few crackles after it and a low knock of the
// slab under them.
Samples Crack() {
    Noise noise(31);
    Samples samples(SampleCount(0.45), 0.0f);
    HighPass snap(1500.0);
    BandPass body(420.0, 4.0);
    const double crackles[] = {0.0, 0.028, 0.051, 0.09, 0.14};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        double level = 0.0;
        for (int k = 0; k < 5; ++k) {
            level += AttackDecay(t - crackles[k], 0.0008, 0.006 + 0.004 * k) / (1.0 + 0.5 * k);
        }
        const double white = noise.White();
        const double knock = Sine(95.0, t) * AttackDecay(t, 0.002, 0.07);
        samples[i] =
            static_cast<float>(snap.Step(white) * level +
                               body.Step(white) * 2.0 * AttackDecay(t, 0.001, 0.05) + 0.5 * knock);
    }
    FadeEdges(samples, 0.003);
    NormalisePeak(samples, 0.5f);
    return samples;
}

}  // namespace

std::vector<Sound> IceSounds() {
    return {{"ice_crack",
             "the cut ice giving way: a high-passed snap, four crackles, a 95 Hz knock", Crack(),
             false}};
}

}  // namespace soundgen
