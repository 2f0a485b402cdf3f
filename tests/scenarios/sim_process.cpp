/*
 * Starts a program with three pipes in place of its standard streams and collects what it prints
 * and how it ends. ReadLine moves output into _pending and hands it out line by line; Finish takes
 * over what is left there, drains both pipes and then collects the exit status. A descriptor or
 * process id of -1 means already closed or already waited for, so the destructor can follow Kill,
 * Finish or neither. RunSimProcess strings the steps together for a run that needs no dialogue.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <system_error>

extern char** environ;

namespace {

// The posix_spawn functions return the error number instead of setting errno, so the result itself
// goes into the exception.
void Check(int result, const char* what) {
    if (result != 0) {
        throw std::system_error(result, std::generic_category(), what);
    }
}

void ClosePipe(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Reads what is there (waiting up to `timeoutMs`); false at the end of the stream.
bool ReadSome(int& fd, std::string& into, int timeoutMs) {
    pollfd ready{fd, POLLIN, 0};
    // A timeout leaves the stream open and returns true. A closed far end also wakes poll, and the
    // read below then returns 0, which marks the end.
    if (poll(&ready, 1, timeoutMs) <= 0) {
        return true;
    }
    char buffer[4096];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) {
        ClosePipe(fd);
        return false;
    }
    into.append(buffer, static_cast<std::size_t>(count));
    return true;
}

}  // namespace

SimCommand BuiltSim() {
    SimCommand command;
    std::istringstream launcher(ICEFISHING_SIM_LAUNCHER);  // words separated by spaces
    for (std::string word; launcher >> word;) {
        command.push_back(word);
    }
    const std::string program = ICEFISHING_SIM_PATH;
    command.push_back(program);
    return command;
}

SimProcess::SimProcess(const std::vector<std::string>& arguments, const SimCommand& program) {
    int input[2];
    int output[2];
    int errors[2];
    if (pipe(input) != 0 || pipe(output) != 0 || pipe(errors) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    // The child must drop the original descriptors after the copies are made. If it kept input[1],
    // it would hold its own standard input open and never see its end.
    for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> all = program;
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers refer to the strings in `all`, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends; while it held a write end, reading would never reach
    // the end of the stream.
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    _input = input[1];
    _outputPipe = output[0];
    _errorPipe = errors[0];
    signal(SIGPIPE, SIG_IGN);  // a child that stops early must not end the test
    Check(spawned, ("posix_spawn " + program.front()).c_str());
}

SimProcess::~SimProcess() {
    ClosePipe(_input);
    ClosePipe(_outputPipe);
    ClosePipe(_errorPipe);
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
}

void SimProcess::Write(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(_input, text.data() + written, text.size() - written);
        if (count <= 0) {
            return;
        }
        written += static_cast<std::size_t>(count);
    }
}

void SimProcess::CloseInput() {
    ClosePipe(_input);
}

std::string SimProcess::ReadLine(double timeoutSeconds) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (_pending.find('\n') == std::string::npos && _outputPipe >= 0 &&
           std::chrono::steady_clock::now() < end) {
        // Short waits of 100 ms let the loop check the deadline again; an unfinished line stays in
        // _pending for the next call.
        ReadSome(_outputPipe, _pending, 100);
    }
    const auto lineEnd = _pending.find('\n');
    if (lineEnd == std::string::npos) {
        return "";
    }
    std::string line = _pending.substr(0, lineEnd);
    _pending.erase(0, lineEnd + 1);
    return line;
}

void SimProcess::Kill() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
}

int SimProcess::Finish() {
    CloseInput();
    _output = std::move(_pending);
    _pending.clear();
    // Both pipes are read in turn, because a child blocked on a full error pipe would never finish
    // its output.
    while (_outputPipe >= 0 || _errorPipe >= 0) {
        if (_outputPipe >= 0) {
            ReadSome(_outputPipe, _output, 10);
        }
        if (_errorPipe >= 0) {
            ReadSome(_errorPipe, _errors, 10);
        }
    }
    int status = 0;
    if (_pid > 0) {
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SimRun RunSimProcess(const std::vector<std::string>& arguments, const std::string& input,
                     const SimCommand& program) {
    SimProcess process(arguments, program);
    process.Write(input);
    const int code = process.Finish();
    return {code, process.Output(), process.Errors()};
}
