#pragma once
// Runs a program and waits for it, with a time limit: the program and its arguments are handed
// over as they are (no shell reads them), its input is empty, and what it writes (output and
// errors together) is kept up to a bound. A program still running at the limit is killed with
// its process group. For a worker thread: Run blocks up to the limit.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
    bool started = false;   // false: no such program, or it could not be started
    bool timedOut = false;  // killed at the limit
    int exitCode = -1;      // when it ended on its own; -1 when a signal ended it
    std::string output;     // at most kMaxOutputBytes
    std::string error;      // why it did not start
};

class ProcessRunner {
public:
    static constexpr std::size_t kMaxOutputBytes = 64 * 1024;
    static constexpr std::size_t kMaxArguments = 64;
    static constexpr std::size_t kMaxArgumentBytes = 4096;

    virtual ~ProcessRunner() = default;
    // argv[0] is looked up on PATH. An empty argv, or one over the bounds, is not started.
    virtual ProcessResult Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) = 0;
};

// The real one, through posix_spawn.
class SpawnProcessRunner : public ProcessRunner {
public:
    ProcessResult Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) override;
};

}  // namespace platform
