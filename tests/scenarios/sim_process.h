// Runs a simulator program as a child process (no shell: the arguments go to it as they are)
// with pipes for its standard input, output and error.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The words that start a simulator program, before its options: its path, after the
// emulator's words when the program is for another architecture.
using SimCommand = std::vector<std::string>;

// The simulator built with these tests (under the build's emulator in a cross build).
SimCommand BuiltSim();

class SimProcess {
  public:
    // Starts `program` with `arguments`. Throws std::system_error when it cannot.
    explicit SimProcess(const std::vector<std::string>& arguments,
                        const SimCommand& program = BuiltSim());
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Writes `text` to its standard input.
    void Write(const std::string& text);
    // Closes its standard input: the end of the scenario.
    void CloseInput();
    // The next line of its standard output (without the line break); empty at the end or when
    // none comes within `timeoutSeconds`.
    std::string ReadLine(double timeoutSeconds = 20.0);
    // Kills it with SIGKILL at once and waits for it to end.
    void Kill();
    // Reads its output and error to the end and waits for it; returns its exit code.
    int Finish();

    const std::string& Output() const { return _output; }
    const std::string& Errors() const { return _errors; }

  private:
    pid_t _pid = -1;
    int _input = -1;
    int _outputPipe = -1;
    int _errorPipe = -1;
    std::string _pending;  // output read but not yet returned as lines
    std::string _output;   // everything read by Finish, after the lines returned
    std::string _errors;
};

// Runs the simulator to its end with `input` on its standard input.
struct SimRun {
    int exitCode;
    std::string output;
    std::string errors;
};
SimRun RunSimProcess(const std::vector<std::string>& arguments, const std::string& input = "",
                     const SimCommand& program = BuiltSim());
