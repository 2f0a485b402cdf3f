/*
 * Spreads numbered jobs over forked child processes and gathers their text results in job order.
 * Each child runs its share and writes one line per job into its own pipe; the parent drains the
 * pipes one after another, reaps each child and sorts the lines into place by index. Jobs run in a
 * child's copy of memory, so the returned text is all the parent gets from them.
 */
#include "worker_processes.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

// Marks a line that carries a job's error instead of its result.
constexpr char kFailed = '!';

// A pipe may take only part of the text, so the rest is offered again. Failure ends the whole
// process, which is right only in a child.
void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            _exit(1);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The child's part: jobs `first`, `first + step`, ... each as "INDEX LINE\n"; never returns.
[[noreturn]] void RunShare(int first, int step, int count,
                           const std::function<std::string(int)>& job, int fd) {
    // The first failing job ends this share: its error is sent as a marked line and the later jobs
    // are not run.
    int code = 0;
    for (int index = first; index < count && code == 0; index += step) {
        std::string line;
        try {
            line = job(index);
        } catch (const std::exception& error) {
            line = kFailed + std::string(error.what());
            code = 1;
        }
        // A newline ends a record, so one inside a result or message would split it in two.
        std::replace(line.begin(), line.end(), '\n', ' ');
        WriteAll(fd, std::to_string(index) + " " + line + "\n");
    }
    close(fd);
    _exit(code);  // no exit handlers: they belong to the parent
}

// Reads until no process holds the write end any more. A read error also ends the text, and the
// caller then finds jobs without a result.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

// Counts the CPUs this process may run on, which can be fewer than the machine has.
int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&set));
}

std::vector<std::string> RunInWorkerProcesses(int count, int workers,
                                              const std::function<std::string(int)>& job) {
    // At least 1, since it is also the step between a child's jobs. With 7 jobs and 3 workers the
    // shares are 0 3 6, 1 4 and 2 5. With no jobs nothing is forked.
    workers = std::max(1, std::min(workers, count));
    std::fflush(nullptr);  // a child must not write out the parent's buffered output again
    std::vector<pid_t> children;
    std::vector<int> pipes;
    for (int worker = 0; worker < workers && count > 0; ++worker) {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
        const pid_t pid = fork();
        if (pid < 0) {
            throw std::system_error(errno, std::generic_category(), "fork");
        }
        if (pid == 0) {
            close(ends[0]);
            // Were these inherited read ends left open, an earlier child could block on a full
            // pipe after the parent had died, instead of failing.
            for (const int earlier : pipes) {
                close(earlier);
            }
            RunShare(worker, workers, count, job, ends[1]);
        }
        // Without this the parent's own copy would keep the pipe open and ReadAll would never see
        // its end.
        close(ends[1]);
        children.push_back(pid);
        pipes.push_back(ends[0]);
    }
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    // Kept apart from the lines because an empty result is valid.
    std::vector<bool> done(static_cast<std::size_t>(count), false);
    std::string failure;
    for (std::size_t worker = 0; worker < children.size(); ++worker) {
        // Read before waiting: a child with more output than the pipe holds can't exit until it is
        // drained.
        const std::string text = ReadAll(pipes[worker]);
        close(pipes[worker]);
        int status = 0;
        while (waitpid(children[worker], &status, 0) < 0 && errno == EINTR) {
        }
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string_view line(text.data() + start, end - start);
            // Only the first space separates: "5 a b" is job 5 with the result "a b".
            const std::size_t space = line.find(' ');
            const int index = std::stoi(std::string(line.substr(0, space)));
            const std::string_view result = line.substr(space + 1);
            if (!result.empty() && result.front() == kFailed) {
                failure = std::string(result.substr(1));
            } else if (index >= 0 && index < count) {
                lines[static_cast<std::size_t>(index)] = std::string(result);
                done[static_cast<std::size_t>(index)] = true;
            }
        }
        // A failed job also exits with 1, so the status counts only when no message has come.
        if (failure.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            failure = "a worker process ended abnormally";
        }
    }
    if (failure.empty() && std::find(done.begin(), done.end(), false) != done.end()) {
        failure = "a worker process returned no result for a job";
    }
    // By now all children are drained and reaped. If several failed, the message of the last one
    // read is thrown.
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    return lines;
}
