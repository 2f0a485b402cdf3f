// Scenarios: one simulator command a line, run as each line arrives (so a tool can drive the
// simulator over pipes). Blank lines and lines starting with '#' are skipped. An unknown command
// or a bad argument stops the run with the line number and what was expected.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

class Simulator;

// Exit codes of a run.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;   // an unexpected fault
inline constexpr int kExitBadInput = 2;  // a bad option, content file or scenario line

// Runs one command given as its words. `dump` prints its line on `out`. Throws SimulatorError
// for an unknown command, a bad argument or a command the game's state does not allow, and
// platform::ContentError when a restart finds bad content.
void RunCommand(Simulator& simulator, const std::vector<std::string>& words, std::ostream& out);

// The commands as the usage lists them: each one's words and what it does, one line each, from
// the table the runner reads.
std::string ScenarioCommandsHelp();

// Runs every line of `in`; `out` gets the dumps, `errors` the message that stops a run ("line 3:
// unknown command 'jump'"). Output is flushed after every line. Returns an exit code.
int RunScenario(Simulator& simulator, std::istream& in, std::ostream& out, std::ostream& errors);
