/*
 * Starts a child process and follows it through one pipe that carries both its output and its
 * errors. A single loop alternates a short wait on the pipe with a check for the child's end that
 * does not block, until the child is reaped or the deadline passes. Then either the process group
 * is killed, or what is left in the pipe is drained, and the wait status becomes the exit code.
 */
#include "platform/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Reaps the child; false while it still runs.
bool Reap(pid_t pid, int& status) {
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r == 0) return false;
        if (errno != EINTR) return true;  // gone already (ECHILD)
    }
}

}  // namespace

ProcessResult SpawnProcessRunner::Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    ProcessResult result;
    if (argv.empty() || argv.size() > kMaxArguments) {
        result.error = "no program, or too many arguments";
        return result;
    }
    std::vector<char*> cargv;
    for (const std::string& a : argv) {
        // A C string ends at its first null character, so an argument holding one would reach the
        // program cut short.
        if (a.size() > kMaxArgumentBytes || a.find('\0') != std::string::npos) {
            result.error = "an argument is too long or holds a null character";
            return result;
        }
        // The pointers borrow the strings of argv, which must stay unchanged until the spawn is
        // done.
        cargv.push_back(const_cast<char*>(a.c_str()));
    }
    cargv.push_back(nullptr);

    int fds[2];
    // O_CLOEXEC keeps both ends out of the new program; the copies that dup2 makes on 1 and 2 do
    // not carry the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.error = std::system_category().message(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so that a kill at the limit reaches whatever it started; the game's
    // own signal handling does not carry over.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so these are put back to their default by name.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, cargv[0], &actions, &attr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    // The error comes back as the return value, not in errno.
    if (spawned != 0) {
        ::close(fds[0]);
        result.error = std::system_category().message(spawned);
        return result;
    }
    result.started = true;

    const auto deadline = Clock::now() + limit;
    bool open = true;
    int status = 0;
    bool reaped = false;
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // A limit of zero or less ends the loop on its first pass, and the child is killed and
        // reported as timed out.
        if (left.count() <= 0) break;
        if (open) {
            pollfd p{fds[0], POLLIN, 0};
            // The wait is capped at 50 ms so that the end of a silent child is noticed soon; with
            // 20 ms left it waits at most 20.
            const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
            if (ready > 0) {
                const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
                if (n > 0) {
                    // Output past the bound is read and dropped, so the child does not stall on a
                    // full pipe: with 65000 bytes kept, room is 536 and a read of 4096 adds only
                    // those.
                    const std::size_t room =
                        kMaxOutputBytes - std::min(kMaxOutputBytes, result.output.size());
                    result.output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
                } else if (n == 0 || errno != EINTR) {
                    open = false;
                }
            }
        } else {
            // At the end of the output poll would return at once, so a child that closed it but
            // still runs is checked every 5 ms instead.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (Reap(pid, status)) {
            reaped = true;
            break;
        }
    }
    if (!reaped) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        // The blocking wait collects the killed child, which would otherwise stay as a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.timedOut = true;
    } else if (open) {
        // What it wrote just before it ended; anything it left running keeps the pipe, so no wait.
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
            const std::size_t room = kMaxOutputBytes - std::min(kMaxOutputBytes, result.output.size());
            result.output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
        }
    }
    ::close(fds[0]);
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace platform
