// Listening by numbers: levels, clipping, the edges a one-shot starts and ends on, the seam of a
// loop and where the spectrum's weight lies.
#pragma once

#include <string>

#include "soundgen/sound.h"

namespace soundgen {

struct Analysis {
    double seconds = 0.0;
    double peakDb = 0.0;  // of full scale [Units: dBFS]
    double rmsDb = 0.0;   // [Units: dBFS]
    int clipped = 0;      // samples at full scale
    // The largest of the first and last samples: a one-shot should start and end near 0.
    double edge = 0.0;
    // The step from the last sample to the first over the largest step inside the sound: a loop
    // whose seam is below 1 has no click. [Units: factor]
    double seamStep = 0.0;
    // The spectral centroid of the loudest 2,048 samples (fewer in a shorter sound). [Units: Hz]
    double centroidHz = 0.0;
};

Analysis Analyse(const Samples& samples);
// One line: "name  1.20 s  peak -3.1 dBFS  rms -14.2 dBFS  ..."
std::string Describe(const Sound& sound, const Analysis& analysis);

}  // namespace soundgen
