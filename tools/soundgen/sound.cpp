/*
 * Converts seconds to sample counts and mixes, scales and fades buffers in place. The sound
 * builders fade before they normalise, since a fade afterwards could lower the peak.
 */
#include "soundgen/sound.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

void MixInto(Samples& target, const Samples& source, std::size_t offset, bool wrap) {
    if (!wrap && target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        // A wrapped target keeps its size, so it must not be empty here.
        target[(offset + i) % target.size()] += source[i];
    }
}

void NormalisePeak(Samples& samples, float peak) {
    float largest = 0.0f;
    for (float sample : samples) {
        largest = std::max(largest, std::fabs(sample));
    }
    // Silence is left alone, which avoids dividing by zero.
    if (largest > 0.0f) {
        for (float& sample : samples) {
            sample *= peak / largest;
        }
    }
}

void FadeEdges(Samples& samples, double seconds) {
    // Capped at half the buffer so the two fades never overlap.
    const std::size_t count = std::min(SampleCount(seconds), samples.size() / 2);
    for (std::size_t i = 0; i < count; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(count);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

}  // namespace soundgen
