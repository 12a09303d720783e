#pragma once
// The game binary run as a process of its own, the way a player starts it: its output goes to a
// file, and waiting for it always has a time limit.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace app::testing {

inline std::filesystem::path GameBinary() {
    return std::filesystem::path(MM_BINARY_DIR) / "app" / "meadowmere";
}

class GameProcess {
public:
    // Starts the game with `args`; standard output and error both go to `output`. With `asUser`,
    // root starts it as that user (the game then meets the permissions a player meets).
    GameProcess(const std::vector<std::string>& args, std::filesystem::path output,
                std::optional<uid_t> asUser = std::nullopt)
        : _output(std::move(output)) {
        Start(GameBinary(), args, asUser);
    }
    // Another program (valgrind, say, with the game among its arguments).
    GameProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                std::filesystem::path output)
        : _output(std::move(output)) {
        Start(program, args, std::nullopt);
    }
    ~GameProcess() {
        if (Running()) Kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return _pid; }
    void Signal(int sig) {
        if (Running()) ::kill(_pid, sig);
    }
    // Waits until the output holds `text`, at most `limit`; false when it never came.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (Output().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !Running())
                return Output().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool Running() {
        if (_status) return false;
        int status = 0;
        if (_pid > 0 && waitpid(_pid, &status, WNOHANG) == _pid) _status = status;
        return _pid > 0 && !_status;
    }
    // The exit status (as waitpid gives it), or -1 when it was still running after `limit` (it is
    // then killed).
    int Wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return _status ? *_status : -1;
    }
    void Kill() {
        if (_pid <= 0 || _status) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _status = status;
    }
    std::string Output() const {
        std::ifstream in(_output, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    void Start(const std::filesystem::path& program, const std::vector<std::string>& args,
               std::optional<uid_t> asUser) {
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        _pid = fork();
        if (_pid == 0) {
            const int fd = ::open(_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            if (asUser && ::geteuid() == 0 && (::setgid(*asUser) != 0 || ::setuid(*asUser) != 0)) _exit(126);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            _exit(127);
        }
    }

    pid_t _pid = -1;
    std::optional<int> _status;
    std::filesystem::path _output;
};

}  // namespace app::testing
