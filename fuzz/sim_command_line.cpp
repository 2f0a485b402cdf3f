// The simulator's command line: the input is its arguments separated by NUL bytes. Any
// arguments give options or one SimulatorError saying what was expected.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    try {
        ParseSimOptions(arguments);
    } catch (const SimulatorError&) {
    }
    return 0;
}
