/*
 * Puts bytes on the disk in an order that survives a crash: write a fresh file, fsync it, rename
 * it over the target, fsync the folder. Replace runs the whole chain through WriteNew and
 * SyncFolder; a caller using these two directly does its own rename between them. Both give the
 * error as text, and an empty optional means success. KeepAside stands apart: it renames a file to
 * a free name and does not sync the folder.
 */
#include "engine/DurableFile.h"

#include "engine/Debug.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    // Closes now and reports the error close() gives (some file systems report write errors here).
    int Close() {
        // Forgotten before the close, so that the destructor cannot close the number again once
        // another file may have it.
        const int fd = std::exchange(_fd, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int _fd;
};

}  // namespace

std::optional<std::string> DurableFile::WriteNew(const std::filesystem::path& path, std::string_view bytes) {
    // Whatever sits at the temporary path is ours to replace; a pipe there would block the open.
    ::unlink(path.c_str());
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.Get() < 0) return fmt::format("cannot create {}: {}", path.string(), ErrnoText(errno));
    std::size_t done = 0;
    // A write may take fewer bytes than asked: of 10 bytes, if the first call takes 4, the next
    // starts at offset 4 with 6 left. An interrupted call is repeated from the same place.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fmt::format("cannot write {} ({} of {} bytes written): {}", path.string(), done,
                               bytes.size(), ErrnoText(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    // Must come before any rename, or after a power cut the final name could stand for contents
    // that never reached the disk.
    if (::fsync(fd.Get()) != 0) return fmt::format("cannot flush {}: {}", path.string(), ErrnoText(errno));
    if (const int error = fd.Close(); error != 0) {
        return fmt::format("cannot close {}: {}", path.string(), ErrnoText(error));
    }
    return std::nullopt;
}

std::optional<std::string> DurableFile::SyncFolder(const std::filesystem::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
        return fmt::format("cannot flush the folder {}: {}", folder.string(), ErrnoText(errno));
    return std::nullopt;
}

std::optional<std::string> DurableFile::Replace(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = path.string() + ".tmp";
    if (auto error = WriteNew(temp, bytes)) {
        ::unlink(temp.c_str());  // a partial file is never promoted
        return error;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept now, as the unlink may overwrite errno.
        const int error = errno;
        ::unlink(temp.c_str());
        return fmt::format("{} cannot replace {}: {}", temp.string(), path.string(), ErrnoText(error));
    }
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "save.json" has no parent path and lies in the current folder.
    if (folder.empty()) folder = ".";
    // The new contents are in place either way; only their surviving a power cut is in doubt.
    if (auto error = SyncFolder(folder)) Debug::LogWarning("{}", *error);
    return std::nullopt;
}

std::filesystem::path DurableFile::KeepAside(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".damaged-" + stamp;
    std::error_code ec;
    // Tries base, then base-2 up to base-999. The check is needed because rename would replace an
    // existing file; symlink_status makes a dangling link count as taken too.
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path target = n == 1 ? base : fmt::format("{}-{}", base, n);
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        if (std::rename(path.c_str(), target.c_str()) != 0) return {};
        return target;
    }
    return {};
}

}  // namespace engine
