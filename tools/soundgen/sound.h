// A synthesised sound: mono samples in -1..1 at kSampleRate, with its asset name and what it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

struct Sound {
    std::string name;         // the asset name: content/sounds/<name>.wav
    std::string description;  // how it is made, for content/SOUNDS.md
    Samples samples;
    bool loop = false;  // played over and over: its end runs into its start
};

// Samples for `seconds`. [Units: seconds]
std::size_t SampleCount(double seconds);
// Time of sample `index`. [Units: seconds]
inline double TimeAt(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

// Adds `source` into `target` from sample `offset` on; a loop's target wraps around, so that
// what rings past its end is heard at its start; otherwise `target` grows to fit.
void MixInto(Samples& target, const Samples& source, std::size_t offset, bool wrap = false);
// Scales the samples so that the largest magnitude is `peak`. [Limit: 0 to 1]
void NormalisePeak(Samples& samples, float peak);
// Fades the first and last `seconds` linearly, so a one-shot starts and ends at silence.
void FadeEdges(Samples& samples, double seconds);

}  // namespace soundgen
