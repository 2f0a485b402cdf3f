// Pitched voices shared by the jingle and the music.
#pragma once

#include "soundgen/sound.h"

namespace soundgen {

// A soft bell: a sine with a quieter octave and a faint inharmonic partial that die sooner, so
// the note starts bright and settles round. `ring` is the decay's time constant; the note is cut
// to silence after `seconds`. [Units: seconds]
Samples Bell(double note, double seconds, double ring);
// A warm held chord tone: two sines a few cents apart that swell in over `attack` and fade out
// over `release` after `seconds`. [Units: seconds]
Samples PadTone(double note, double seconds, double attack, double release);

}  // namespace soundgen
