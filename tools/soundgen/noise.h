// Deterministic noise: the same seed gives the same samples on every machine.
#pragma once

#include <cstdint>

namespace soundgen {

class Noise {
  public:
    explicit Noise(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // Uniform in [0, 1).
    double Uniform() {
        // xorshift64*
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return static_cast<double>((_state * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
    }
    // Uniform in [low, high).
    double Between(double low, double high) { return low + (high - low) * Uniform(); }
    // White noise in [-1, 1).
    double White() { return 2.0 * Uniform() - 1.0; }

  private:
    std::uint64_t _state;
};

}  // namespace soundgen
