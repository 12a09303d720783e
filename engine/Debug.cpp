/*
 * Sends each log line, under one mutex, to the console logger if enabled, to the file logger if
 * one is set, and to every registered LogCapture. The loggers are spdlog's single-threaded kind,
 * so it is that mutex which keeps two threads from using them at once. A log file is probed with a
 * plain open before spdlog gets its path. Captures add themselves to the shared state when built
 * and have a mutex of their own, which Write takes after the shared one.
 */
#include "engine/Debug.h"

#include <fcntl.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Built on first use, so logging works even from the initialisers of other static objects.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        default: return spdlog::level::info;
    }
}

// Why the log file cannot be opened, or nothing when it is a regular file (made if missing).
// The path is opened without blocking, so a named pipe with no reader never holds the start.
std::optional<std::string> LogFileRefusal(const std::filesystem::path& file) {
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A write-only, non-blocking open of a pipe gives ENXIO when nobody reads it; a pipe with
        // a reader opens and is caught by S_ISFIFO below.
        if (errno == ENXIO) return "it is a named pipe, not a regular file";
        if (errno == EISDIR) return "it is a folder, not a regular file";
        return std::string(std::strerror(errno));
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!stated) return "it cannot be examined";
    if (S_ISFIFO(st.st_mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    return std::nullopt;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled) {
        if (!s.console) {
            s.console = spdlog::stderr_color_st("console");
            s.console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        }
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        s.console->log(ToSpd(level), "{}", text);
    }
    if (s.file) {
        s.file->log(ToSpd(level), "{}", text);
        s.file->flush();
    }
    for (LogCapture* c : s.captures) c->Add(level, text);
}

bool Debug::SetLogFile(const std::filesystem::path& file) {
    auto& s = State();
    std::optional<std::string> refusal;
    {
        std::lock_guard lock(s.mutex);
        // The name must leave spdlog's registry before it is used again, as registering a second
        // "file" throws. The old log is closed even when the new path is then refused.
        if (s.file) spdlog::drop("file");
        s.file.reset();
        refusal = LogFileRefusal(file);
        if (!refusal) {
            try {
                s.file = spdlog::rotating_logger_st("file", file.string(), kLogFileBytes, kLogBackups);
                s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
            } catch (const std::exception& e) {
                refusal = e.what();
            }
        }
    }
    // The lock has ended by here: Write takes the same mutex, which is not recursive, and would
    // deadlock.
    if (!refusal) return true;
    // Said on the console alone: there is no file to say it in.
    Write(LogLevel::Warning, fmt::format("The log file {} cannot be opened ({}); logging to the console only",
                                         file.string(), *refusal));
    return false;
}

void Debug::CloseLogFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        spdlog::drop("file");
        s.file.reset();
    }
}

void Debug::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = State();
    // Waits for a Write in progress, so no line is added to a capture that is already gone.
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    // A copy, so the caller can go through the lines while other threads go on logging.
    return _lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: "ab" in the line "abab" adds 1. An empty fragment matches every
// line.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
