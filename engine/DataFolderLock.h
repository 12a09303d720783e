#pragma once
// One game per data folder: an advisory lock (flock) on a file in the folder, held for the whole
// run. The kernel drops it when the process ends in any way, so a killed game leaves no stale
// lock behind. Taking it never waits.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "meadowmere.lock";

    enum class Outcome {
        Held,           // this process holds the lock
        HeldByAnother,  // another running game holds it
        Unavailable,    // the lock file cannot be used (Reason says why); nothing is held
    };

    // Takes the lock of `folder` without waiting. HeldByAnother changes no file.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    Outcome outcome() const { return _outcome; }
    const std::string& reason() const { return _reason; }
    const std::filesystem::path& file() const { return _file; }
    // Lets the lock go (also at destruction).
    void Release();

private:
    int _fd = -1;
    Outcome _outcome = Outcome::Unavailable;
    std::string _reason;
    std::filesystem::path _file;
};

}  // namespace engine
