// Filters: one-pole low and high passes and a resonant band pass (a biquad), each keeping its
// own state from sample to sample.
#pragma once

#include "soundgen/sound.h"

namespace soundgen {

class LowPass {
  public:
    explicit LowPass(double cutoff) { SetCutoff(cutoff); }
    void SetCutoff(double cutoff);  // [Units: Hz]
    double Step(double input) { return _last += _coefficient * (input - _last); }

  private:
    double _coefficient = 1.0;
    double _last = 0.0;
};

class HighPass {
  public:
    explicit HighPass(double cutoff) : _low(cutoff) {}
    double Step(double input) { return input - _low.Step(input); }

  private:
    LowPass _low;
};

class BandPass {
  public:
    // `q` is the sharpness: the centre over the width of the band.
    BandPass(double centre, double q) { Set(centre, q); }
    void Set(double centre, double q);  // [Units: Hz]
    double Step(double input);

  private:
    double _b0 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

}  // namespace soundgen
