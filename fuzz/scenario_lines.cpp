// Scenario lines run on one started game (made once; the lines of every input play on from
// where the last input left the game): each line runs or stops with one SimulatorError or
// ContentError, never a fault. Lines that would play for long are cut short, so that each input
// stays fast.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "content/content_files.h"
#include "sim/scenario_runner.h"
#include "sim/sim_text.h"
#include "sim/simulator.h"

namespace {

// Longest play one line may ask for. [Units: frames; seconds of game time]
constexpr int kMaxFrames = 120;
constexpr float kMaxWait = 2.0f;
// Most points of a drawn loop.
constexpr int kMaxLoopPoints = 64;

Simulator& Game() {
    static const std::unique_ptr<Simulator> simulator = [] {
        SimOptions options;
        options.dataDir = std::filesystem::temp_directory_path() /
                          ("icefishing-fuzz-" + std::to_string(getpid()));
        options.contentDir = ICEFISHING_FUZZ_CONTENT_DIR;
        auto made = std::make_unique<Simulator>(options);
        made->Start();
        return made;
    }();
    return *simulator;
}

// True for lines within the limits above (others are skipped).
bool Short(const std::vector<std::string>& words) {
    const auto number = [&](std::size_t index) {
        return index < words.size() ? ParseFiniteFloat(words[index]).value_or(0.0f) : 0.0f;
    };
    if (words.empty()) {
        return true;
    }
    if (words[0] == "frames") {
        return number(1) <= kMaxFrames;
    }
    if (words[0] == "wait") {
        return number(1) <= kMaxWait;
    }
    if (words[0] == "draw-loop") {
        return number(4) <= kMaxLoopPoints;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Simulator& game = Game();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream dumps;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0].starts_with('#') || !Short(words)) {
            continue;
        }
        try {
            RunCommand(game, words, dumps);
        } catch (const SimulatorError&) {
        } catch (const platform::ContentError&) {
        }
        if (!game.Started()) {
            game.Start();
        }
        dumps.str("");
    }
    return 0;
}
