/*
 * Derives filter coefficients and steps the band pass; setting new ones keeps the filter's memory,
 * so it can be retuned between samples.
 */
#include "soundgen/filters.h"

#include <cmath>

namespace soundgen {

void LowPass::SetCutoff(double cutoff) {
    _coefficient = 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate);
}

void BandPass::Set(double centre, double q) {
    // The constant-peak band pass of the audio equaliser cookbook.
    const double omega = 2.0 * kPi * centre / kSampleRate;
    const double alpha = std::sin(omega) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    _b0 = alpha / a0;
    _b2 = -alpha / a0;
    _a1 = -2.0 * std::cos(omega) / a0;
    _a2 = (1.0 - alpha) / a0;
}

double BandPass::Step(double input) {
    // The input one sample back has no term because its coefficient is 0 in this band pass.
    const double output = _b0 * input + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return output;
}

}  // namespace soundgen
