#pragma once
// The debug log: every line goes to the console and, once a file is set, to the log
// file in the data folder. The file rotates: at kLogFileBytes it becomes <name>.1.log (the
// older ones move up to <name>.<kLogBackups>.log, the oldest dropped), so the log never takes
// more than a few megabytes. Tests can watch the lines with a LogCapture.
#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // The same with the text formatted from its arguments (checked at compile time).
    template <class... A>
    requires(sizeof...(A) > 0) static void Log(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void LogWarning(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void LogError(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }
    static void Write(LogLevel level, std::string_view text);

    static constexpr std::size_t kLogFileBytes = 1u << 20;
    static constexpr std::size_t kLogBackups = 2;

    // Opens (appending) the log file. Only a regular file (or none yet) is opened, and without
    // waiting: a named pipe, a device or a folder at the path is refused. False and one warning
    // on the console when it cannot be opened; the log then goes to the console only.
    static bool SetLogFile(const std::filesystem::path& file);
    static void CloseLogFile();
    static void SetConsoleEnabled(bool enabled);
};

// Records every log line written while it lives (from any thread). Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    friend class Debug;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

}  // namespace engine
