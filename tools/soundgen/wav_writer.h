// Writes mono 16-bit PCM WAV files.
#pragma once

#include <filesystem>

#include "soundgen/sound.h"

namespace soundgen {

// Writes `samples` (clamped to -1..1, rounded to 16 bits) at kSampleRate. Returns false when the
// file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& samples);

}  // namespace soundgen
