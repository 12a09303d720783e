/*
 * Stamps a JSON record with the time, turns it into one bounded line and appends it to a file that
 * is opened at the first line. Append does the work under one mutex and calls Open and Rotate,
 * which rely on that lock and take none themselves. A descriptor of -1 means closed; _size follows
 * the file's length so that rotation needs no look at the disk.
 */
#include "platform/JsonLinesLog.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/Debug.h"

namespace platform {
namespace {

std::string NowText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, ms);
}

}  // namespace

JsonLinesLog::JsonLinesLog(std::filesystem::path file) : _file(std::move(file)) {}

JsonLinesLog::~JsonLinesLog() {
    Close();
}

std::string JsonLinesLog::Bounded(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // Steps back while the first byte left out is a UTF-8 continuation byte. For "aé" (bytes 61 C3
    // A9) and maxBytes 2, A9 moves the cut to 1, where C3 starts a character, so "a" remains.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

bool JsonLinesLog::Open() {
    if (_fd >= 0) return true;
    // O_NONBLOCK makes opening a pipe without a reader fail instead of waiting, and O_NOFOLLOW
    // refuses a symbolic link. The kind of file is then checked on the open descriptor, so it is
    // the very file that will be written.
    const int fd =
        ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::string why;
    struct stat st {};
    if (fd < 0) {
        why = std::system_category().message(errno);
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
    } else {
        _fd = fd;
        // An existing file is continued, so its present length counts towards the rotation.
        _size = static_cast<std::size_t>(st.st_size);
        _failureLogged = false;
        return true;
    }
    if (!_failureLogged) {
        _failureLogged = true;
        engine::Debug::LogWarning("Analytics: {} cannot be written ({}); its events are dropped",
                                  _file.string(), why);
    }
    return false;
}

void JsonLinesLog::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool JsonLinesLog::Rotate() {
    Close();
    const std::string old = _file.string() + ".1";
    if (std::rename(_file.c_str(), old.c_str()) != 0) {
        engine::Debug::LogWarning("Analytics: {} cannot be rotated ({}); it starts over", _file.string(),
                                  std::system_category().message(errno));
        std::error_code ec;
        std::filesystem::remove(_file, ec);
    }
    return Open();
}

bool JsonLinesLog::Append(nlohmann::json& record) {
    record["time"] = NowText();
    // Compact output escapes line breaks inside strings, which keeps a record on one line; invalid
    // UTF-8 is replaced instead of throwing.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (line.size() + 1 > kMaxLineBytes) {
        engine::Debug::LogWarning("Analytics: an event of {} bytes is over {} and is dropped", line.size(),
                                  kMaxLineBytes);
        return false;
    }
    line.push_back('\n');
    std::lock_guard lock(_mutex);
    if (_fd < 0) {
        // A file that failed is tried again now and then, not at every line.
        if (_failureLogged && ++_dropped % kRetryEvery != 0) return false;
        if (!Open()) return false;
    }
    // An empty file is not rotated, since that would only push out the older one.
    if (_size + line.size() > kRotateBytes && _size > 0 && !Rotate()) return false;
    const ssize_t n = ::write(_fd, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        // Saved first, because Close may change errno.
        const int error = errno;
        Close();
        if (!_failureLogged) {
            _failureLogged = true;
            engine::Debug::LogWarning("Analytics: {} cannot be written ({}); its events are dropped",
                                      _file.string(),
                                      n < 0 ? std::system_category().message(error) : "the disk is full");
        }
        return false;
    }
    _size += line.size();
    return true;
}

}  // namespace platform
