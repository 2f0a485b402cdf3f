/*
 * Measures a finished sound and formats the figures as one line of text. Analyse() gathers peak,
 * power and clipping in one pass over the samples, then finds the loudest window and hands only
 * that one to Centroid(), whose plain DFT takes about count * count / 2 steps and would be slow
 * over a whole sound.
 */
#include "soundgen/analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

namespace {

double Decibels(double level) {
    // Silence has no logarithm, so it reads as -120. Full scale, 1.0, gives 0, and 0.5 gives about
    // -6.
    return level > 0.0 ? 20.0 * std::log10(level) : -120.0;
}

// Spectral centroid (power-weighted) of `count` samples from `start`, by a plain DFT under a
// Hann window.
double Centroid(const Samples& samples, std::size_t start, std::size_t count) {
    double weighted = 0.0;
    double total = 0.0;
    // Bin 0, the constant offset, has no pitch and is left out.
    for (std::size_t bin = 1; bin < count / 2; ++bin) {
        double re = 0.0;
        double im = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (count - 1));
            const double angle = 2.0 * kPi * bin * i / count;
            const double value = samples[start + i] * window;
            re += value * std::cos(angle);
            im -= value * std::sin(angle);
        }
        const double power = re * re + im * im;
        weighted += power * bin * kSampleRate / count;
        total += power;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace

Analysis Analyse(const Samples& samples) {
    Analysis analysis;
    if (samples.empty()) {
        return analysis;
    }
    analysis.seconds = static_cast<double>(samples.size()) / kSampleRate;
    double peak = 0.0;
    double squares = 0.0;
    double largestStep = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value = samples[i];
        peak = std::max(peak, std::fabs(value));
        squares += value * value;
        analysis.clipped += std::fabs(value) >= 32767.0 / 32768.0 ? 1 : 0;
        if (i > 0) {
            largestStep = std::max(largestStep, std::fabs(value - samples[i - 1]));
        }
    }
    analysis.peakDb = Decibels(peak);
    analysis.rmsDb = Decibels(std::sqrt(squares / samples.size()));
    analysis.edge = std::max(std::fabs(samples.front()), std::fabs(samples.back()));
    // Compares the jump from the last sample to the first with the largest jump inside: 0.03
    // against 0.02 gives 1.5, a seam rougher than any step within the sound.
    analysis.seamStep =
        largestStep > 0.0 ? std::fabs(samples.front() - samples.back()) / largestStep : 0.0;
    std::size_t window = 2048;
    // Halving keeps a power of two: 1500 samples give 1024. Below 64 the centroid stays at its
    // default.
    while (window > samples.size()) {
        window /= 2;
    }
    if (window >= 64) {
        const std::size_t kWindow = window;
        std::size_t loudest = 0;
        // Lower than any real energy, so the first window wins even in silence.
        double loudestEnergy = -1.0;
        for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 2) {
            double energy = 0.0;
            for (std::size_t i = start; i < start + kWindow; ++i) {
                energy += samples[i] * samples[i];
            }
            if (energy > loudestEnergy) {
                loudestEnergy = energy;
                loudest = start;
            }
        }
        analysis.centroidHz = Centroid(samples, loudest, kWindow);
    }
    return analysis;
}

std::string Describe(const Sound& sound, const Analysis& analysis) {
    // Text beyond 255 characters, as from a very long name, is cut off.
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-15s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  clipped %d  edge %.4f  "
                  "seam %.2f  centroid %5.0f Hz%s",
                  sound.name.c_str(), analysis.seconds, analysis.peakDb, analysis.rmsDb,
                  analysis.clipped, analysis.edge, analysis.seamStep, analysis.centroidHz,
                  sound.loop ? "  (loop)" : "");
    return line;
}

}  // namespace soundgen
