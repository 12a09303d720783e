#pragma once
// The game binary as a real process: started with its arguments, its output kept in a file, a
// signal sent, and its end awaited with a time limit (killed when it does not come).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace app::testing {

inline std::filesystem::path GameBinary() {
    return std::filesystem::path(MM_BINARY_DIR) / "app" / "meadowmere";
}

class GameProcess {
public:
    // Runs `program args...` (the game when program is empty) with stdout and stderr in `output`.
    GameProcess(std::vector<std::string> args, std::filesystem::path output, std::string program = {})
        : _output(std::move(output)) {
        if (program.empty()) program = GameBinary().string();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, _output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (posix_spawnp(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (_pid > 0 && !_status) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return _pid > 0; }
    void Signal(int sig) const {
        if (_pid > 0 && !_status) ::kill(_pid, sig);
    }
    // The wait status once it ended within `limit`; nullopt (and the process killed) otherwise.
    std::optional<int> Wait(std::chrono::duration<double> limit) {
        if (_status) return _status;
        if (_pid <= 0) return std::nullopt;
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) return _status = status;
            if (std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
        return std::nullopt;
    }
    // Waits until the output holds `text`, at most `limit`.
    bool WaitForOutput(const std::string& text, std::chrono::duration<double> limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string Output() const {
        std::ifstream in(_output, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _output;
    pid_t _pid = -1;
    std::optional<int> _status;
};

}  // namespace app::testing
