#pragma once
// A file of JSON lines in the data folder that the game appends to (analytics events). Each
// line is bounded; at about kRotateBytes the file becomes <name>.1 (the one before is dropped),
// so it never takes more than about twice that. Only a regular file is opened, without waiting.
// Nothing here throws: a file that cannot be written is said once in the log and its lines are
// dropped (opening is tried again now and then). Safe from any thread.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class JsonLinesLog {
public:
    static constexpr std::size_t kRotateBytes = 1u << 20;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr int kRetryEvery = 64;  // lines dropped before the file is tried again

    explicit JsonLinesLog(std::filesystem::path file);
    ~JsonLinesLog();
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    const std::filesystem::path& Path() const { return _file; }
    // Adds "time" (UTC, milliseconds) to the object and appends it as one line. False when the
    // line was dropped.
    bool Append(nlohmann::json& record);
    // A text cut to at most maxBytes, between two characters.
    static std::string Bounded(std::string_view text, std::size_t maxBytes);

private:
    bool Open();
    void Close();
    bool Rotate();

    std::filesystem::path _file;
    std::mutex _mutex;
    int _fd = -1;
    std::size_t _size = 0;
    int _dropped = 0;
    bool _failureLogged = false;
};

}  // namespace platform
