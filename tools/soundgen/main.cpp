// icefishing-soundgen OUT_DIR: synthesises every sound of the game into OUT_DIR as 16-bit mono
// WAV, writes OUT_DIR/../SOUNDS.md listing them, and prints what it measured of each; exits 1 on
// a sound that clips, a one-shot that does not start and end at silence or a loop that jumps at
// its seam. The same program gives the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "soundgen/analysis.h"
#include "soundgen/families.h"
#include "soundgen/wav_writer.h"

namespace {

std::vector<soundgen::Sound> AllSounds() {
    std::vector<soundgen::Sound> all;
    for (auto family :
         {soundgen::SnowSounds, soundgen::IceSounds, soundgen::WaterSounds,
          soundgen::FeedbackSounds, soundgen::AmbienceSounds, soundgen::MusicSounds}) {
        for (soundgen::Sound& sound : family()) {
            all.push_back(std::move(sound));
        }
    }
    return all;
}

std::string Row(const soundgen::Sound& sound, const soundgen::Analysis& analysis) {
    char figures[96];
    std::snprintf(figures, sizeof figures, "%.2f s | %.1f dBFS | %.1f dBFS", analysis.seconds,
                  analysis.peakDb, analysis.rmsDb);
    return "| `sounds/" + sound.name + ".wav` | " + sound.description + " | " + figures +
           " | the project's own |\n";
}

// What a sound must not do: clip, start or end off silence (a one-shot), jump at its seam (a
// loop). Empty when it does none of these.
std::string Fault(const soundgen::Sound& sound, const soundgen::Analysis& analysis) {
    if (analysis.clipped > 0) {
        return "clips";
    }
    if (!sound.loop && analysis.edge > 0.001) {
        return "does not start and end at silence";
    }
    if (sound.loop && analysis.seamStep > 1.0) {
        return "jumps at its seam";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icefishing-soundgen OUT_DIR (the content's sounds/ folder)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string table =
        "# Sounds\n\n"
        "Every sound in `sounds/` is synthesised by `tools/soundgen/` (`scripts/sounds` makes them "
        "again, byte for byte): 16-bit mono WAV at 22,050 Hz. Peak and RMS are of full scale.\n\n"
        "| File | What it is, how it is made | Length | Peak | RMS | Licence |\n"
        "|---|---|---:|---:|---:|---|\n";
    for (const soundgen::Sound& sound : AllSounds()) {
        const std::filesystem::path file = folder / (sound.name + ".wav");
        if (!soundgen::WriteWav(file, sound.samples)) {
            std::cerr << "icefishing-soundgen: cannot write '" << file.string() << "'\n";
            return 1;
        }
        const soundgen::Analysis analysis = soundgen::Analyse(sound.samples);
        std::cout << soundgen::Describe(sound, analysis) << "\n";
        if (const std::string fault = Fault(sound, analysis); !fault.empty()) {
            std::cerr << "icefishing-soundgen: " << sound.name << " " << fault << "\n";
            return 1;
        }
        table += Row(sound, analysis);
    }
    const std::filesystem::path list = folder.parent_path() / "SOUNDS.md";
    std::ofstream(list, std::ios::trunc) << table;
    return 0;
}
