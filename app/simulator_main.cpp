// The headless simulator: plays the game scene with a fixed frame time, by scenario (a file or
// standard input, one command a line), automatically, or at random as a soak; without any of
// these it starts the game and prints its state once.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "sim/autoplay.h"
#include "sim/balance.h"
#include "sim/scenario_runner.h"
#include "sim/sim_options.h"
#include "sim/simulator.h"
#include "sim/soak.h"
#include "sim/state_dump.h"

namespace {

int Run(const SimOptions& options) {
    if (options.balance) {
        return RunBalanceCommand(options, std::cout);  // each run makes its own simulator
    }
    Simulator simulator(options);
    simulator.OnSaveNotice([](const platform::SaveNotice& notice) {
        std::cerr << "icefishing-sim: " << notice.message << std::endl;
    });
    if (options.autoplay) {
        const AutoplayResult result = RunAutoplay(simulator, *options.autoplay, std::cout);
        return result.subLevelsCompleted >= *options.autoplay ? kExitDone : kExitFailure;
    }
    if (options.soak) {
        return RunSoak(simulator, *options.soak, options.seed, std::cout);
    }
    if (options.scenario) {
        if (*options.scenario == "-") {
            return RunScenario(simulator, std::cin, std::cout, std::cerr);
        }
        std::ifstream file(*options.scenario);
        if (!file) {
            std::cerr << "icefishing-sim: cannot open scenario file '" << *options.scenario << "'"
                      << std::endl;
            return kExitBadInput;
        }
        return RunScenario(simulator, file, std::cout, std::cerr);
    }
    simulator.Start();
    std::cout << DumpState(simulator).dump() << std::endl;
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const SimOptions options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << SimUsage();
            return kExitDone;
        }
        return Run(options);
    } catch (const SimulatorError& error) {
        std::cerr << "icefishing-sim: " << error.what() << std::endl;
        return kExitBadInput;
    } catch (const platform::ContentError& error) {
        std::cerr << "icefishing-sim: " << error.what() << std::endl;
        return kExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "icefishing-sim: " << error.what() << std::endl;
        return kExitFailure;
    }
}
