#pragma once
// The debug log: every line goes to the console and, once a file is set, to the log
// file in the data folder. Tests can watch the lines with a LogCapture.
#include <fmt/format.h>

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

    // Opens (appending) the log file; false and a console message when it cannot be opened.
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
