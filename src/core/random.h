// The seedable random source with the draws the game uses. The same seed gives the same draws on
// every platform: the generator and the conversions are our own, not the library's distributions.
#pragma once

#include <cstdint>
#include <limits>
#include <random>

#include <glm/vec2.hpp>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    // Uniform float in the closed range [min, max] (either order).
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform point inside the circle of radius 1 around the origin.
    glm::vec2 InsideUnitCircle();

  private:
    // Uniform float in [0, 1] with 24 bits of precision.
    float Unit();

    std::mt19937_64 _engine;
};

}  // namespace platform
