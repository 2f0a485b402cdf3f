// Jobs shared out over child processes forked from this one, for work that makes engines: the
// engine keeps process-wide state (the object liveness table, the scene singletons, the
// class-wide events, the current engine, the content folder in the environment), so two engines
// never run in one process at once. Each child runs its share of the jobs in turn and sends one
// line of text per job back through a pipe.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The cores this process may run on (its affinity mask), at least 1.
int AvailableCores();

// Runs `job(0)` to `job(count - 1)` in `workers` child processes and returns their lines in job
// order. Each line must hold no line break. Must be called with no other thread running (a forked
// child holds only the calling thread). Throws std::runtime_error when a job throws (its message)
// or a child ends abnormally. [Limit: count >= 0, workers >= 1]
std::vector<std::string> RunInWorkerProcesses(int count, int workers,
                                              const std::function<std::string(int)>& job);
