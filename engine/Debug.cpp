/*
 * Sends each line to the console, the log file and the registered captures, in that order. Write
 * is the single path for all levels, and one mutex in the shared state guards the loggers, the
 * console switch and the capture list. The console logger is made on the first enabled write, the
 * file logger by SetLogFile. Captures register themselves on construction and leave on
 * destruction.
 */
#include "engine/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <iostream>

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

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The _st loggers do no locking of their own and rely on this mutex. It is not recursive, so
    // nothing called below may log through Debug.
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled) {
        if (!s.console) {
            s.console = spdlog::stderr_color_st("console");
            s.console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        }
        // The text goes in as an argument, so braces inside it are not read as format fields.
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
    std::lock_guard lock(s.mutex);
    try {
        // spdlog throws on a name already registered, so the old logger must be dropped before
        // "file" is created again. If the new file fails to open, s.file stays null and Write
        // skips it.
        if (s.file) spdlog::drop("file");
        s.file.reset();
        s.file = spdlog::basic_logger_st("file", file.string());
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        return true;
    } catch (const std::exception& e) {
        // Written straight to cerr because Debug::LogError would lock the mutex this thread
        // already holds.
        std::cerr << "The log file " << file << " cannot be opened (" << e.what()
                  << "); logging to the console only\n";
        return false;
    }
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
    // Taking the lock that Write holds means no line can still be on its way into this capture
    // once it is removed.
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    // Write takes the state mutex first and this one second; the reading methods take just this
    // one, so the order never reverses.
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    // Counts lines, not occurrences: "ab" in the single line "ab ab" gives 1. An empty fragment
    // matches every line.
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
