/*
 * Opens or creates the lock file, checks that it is a regular file and tries for an exclusive
 * flock on it, all without waiting. The lock hangs on the open descriptor, so whoever owns _fd
 * owns the lock: a move hands it over and leaves -1 behind, and Release closes it. The file stays
 * on disk after a release, so its presence does not mean that the lock is held.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    lock._file = folder / kFileName;
    // The reason is built from errno before this runs, since the close in Release may change
    // errno.
    auto fail = [&](std::string reason) {
        lock._reason = std::move(reason);
        lock.Release();
        lock._outcome = Outcome::Unavailable;
        return std::move(lock);
    };
    // No link is followed and nothing blocks: a pipe at the path is refused below.
    lock._fd =
        ::open(lock._file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (lock._fd < 0) return fail(std::system_category().message(errno));
    struct stat st {};
    if (::fstat(lock._fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("it is not a regular file");
    if (::flock(lock._fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            lock.Release();
            lock._outcome = Outcome::HeldByAnother;
            return lock;
        }
        return fail(std::system_category().message(errno));
    }
    lock._outcome = Outcome::Held;
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _outcome(other._outcome),
      _reason(std::move(other._reason)),
      _file(std::move(other._file)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far goes first, or its descriptor would leak and stay locked.
        Release();
        _fd = std::exchange(other._fd, -1);
        _outcome = other._outcome;
        _reason = std::move(other._reason);
        _file = std::move(other._file);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    if (_fd >= 0) ::close(_fd);  // closing the only descriptor drops the lock
    _fd = -1;
}

}  // namespace engine
