#include <cmath>

#include "soundgen/envelopes.h"
#include "soundgen/families.h"
#include "soundgen/oscillators.h"
#include "soundgen/tones.h"

namespace soundgen {

namespace {

// 90 beats a minute: a beat is 14,700 samples exactly, so every bar starts on a sample.
constexpr double kBeat = 60.0 / 90.0;  // [Units: seconds]
constexpr int kBars = 12;
constexpr double kLength = kBars * 4 * kBeat;  // 32 s

struct Chord {
    double root;  // MIDI note of the bass
    double tones[3];
};

// C, Am, F, G, C, Em, F, C, Am, F, Dm, G: the last leads back into the first.
constexpr Chord kChords[kBars] = {
    {36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {36, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {36, {55, 60, 64}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {43, {55, 59, 62}},
};

struct Note {
    double beat;    // from the start of the loop
    double length;  // [Units: beats]
    double note;    // MIDI
};

// The tune, mostly on the chords' own notes.
constexpr Note kMelody[] = {
    {0, 1, 76},    {1, 1, 79},      {2, 1, 81},    {3, 1, 79},       // C
    {4, 1.5, 76},  {5.5, 0.5, 72},  {6, 1, 74},    {7, 1, 76},       // Am
    {8, 1.5, 81},  {9.5, 0.5, 79},  {10, 1, 77},   {11, 1, 76},      // F
    {12, 2, 74},   {14, 1, 67},     {15, 1, 71},                     // G
    {16, 1, 72},   {17, 1, 76},     {18, 1, 79},   {19, 1, 84},      // C
    {20, 1.5, 83}, {21.5, 0.5, 79}, {22, 2, 76},                     // Em
    {24, 1, 81},   {25, 1, 84},     {26, 1, 81},   {27, 1, 77},      // F
    {28, 2, 79},   {30, 1, 76},     {31, 1, 72},                     // C
    {32, 1, 69},   {33, 1, 72},     {34, 1.5, 76}, {35.5, 0.5, 74},  // Am
    {36, 1, 72},   {37, 1, 77},     {38, 2, 81},                     // F
    {40, 1, 77},   {41, 1, 76},     {42, 1, 74},   {43, 1, 69},      // Dm
    {44, 1, 71},   {45, 1, 74},     {46, 1.5, 79},                   // G
};

// A round bass note: a sine with a little of its octave.
Samples BassNote(double note, double seconds) {
    const double frequency = NoteFrequency(note);
    Samples samples(SampleCount(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = TimeAt(i);
        samples[i] =
            static_cast<float>((Sine(frequency, t) + 0.25 * Sine(2.0 * frequency, t)) *
                               AttackDecay(t, 0.01, 0.8) * CosineFall(t - (seconds - 0.08), 0.08));
    }
    return samples;
}

std::size_t AtBeat(double beat) {
    return SampleCount(beat * kBeat);
}

// The loop: pad chords, a bass on beats one and three and the bell tune, each mixed round the
// loop so that what rings past its end sounds at its start.
Samples Music() {
    Samples samples(SampleCount(kLength), 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        for (double tone : chord.tones) {
            Samples pad = PadTone(tone, 4 * kBeat, 0.5, 0.9);
            for (float& sample : pad) {
                sample *= 0.16f;
            }
            MixInto(samples, pad, AtBeat(4 * bar), true);
        }
        for (int half = 0; half < 2; ++half) {
            Samples bass = BassNote(chord.root, 2 * kBeat);
            for (float& sample : bass) {
                sample *= 0.32f;
            }
            MixInto(samples, bass, AtBeat(4 * bar + 2 * half), true);
        }
    }
    for (const Note& note : kMelody) {
        Samples bell = Bell(note.note, (note.length + 0.8) * kBeat, 0.45);
        for (float& sample : bell) {
            sample *= 0.42f;
        }
        MixInto(samples, bell, AtBeat(note.beat), true);
    }
    // A bed under the effects: about 13 dB under their loudness (RMS -37 dBFS against -24).
    NormalisePeak(samples, 0.065f);
    return samples;
}

}  // namespace

std::vector<Sound> MusicSounds() {
    return {{"music",
             "the music: 12 bars at 90 beats a minute (C, Am, F, G, C, Em, F, C, Am, F, Dm, G) of "
             "soft pad chords, a round bass and a bell tune (a 32 s loop)",
             Music(), true}};
}

}  // namespace soundgen
