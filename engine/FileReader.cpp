/*
 * Reads a regular file whole into memory under a byte cap, or returns a status with a reason. The
 * path is examined, opened, then examined again through the descriptor before any byte is read.
 * The buffer grows as needed but stops one byte past the cap, and filling that byte is what shows
 * the file is too large. Refusals carry no bytes, even when part of the file was already read.
 */
#include "engine/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

FileReadResult Refuse(FileReadStatus status, std::string reason) {
    FileReadResult r;
    r.Status = status;
    r.Reason = std::move(reason);
    return r;
}

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileReadResult NotRegular(mode_t mode) {
    return Refuse(FileReadStatus::NotAFile, fmt::format("is {}, not a regular file", KindOf(mode)));
}

FileReadResult TooLarge(std::size_t maxBytes) {
    return Refuse(FileReadStatus::TooLarge, fmt::format("is larger than {} bytes", maxBytes));
}

// Closes the descriptor on every return path; copying is barred because two owners would close it
// twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

FileReadResult FileReader::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without this, a cap of SIZE_MAX would wrap to 0 when one is added below.
    maxBytes = std::min(maxBytes, SIZE_MAX - 1);  // room for the one byte beyond the cap
    // A look before opening: opening a device or a pipe can itself block or have effects.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Saved at once, because later calls may change errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Refuse(FileReadStatus::Missing, "does not exist");
        return Refuse(FileReadStatus::Unreadable, fmt::format("cannot be examined: {}", ErrnoText(error)));
    }
    if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);

    // Non-blocking, in case it was swapped for a pipe since the look; checked again below.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Refuse(FileReadStatus::Missing, "does not exist");
        return Refuse(FileReadStatus::Unreadable, fmt::format("cannot be opened: {}", ErrnoText(error)));
    }
    // Asks about the opened file itself, so the type and size hold even if the path now names
    // something else.
    if (::fstat(fd.Get(), &st) != 0)
        return Refuse(FileReadStatus::Unreadable, fmt::format("cannot be examined: {}", ErrnoText(errno)));
    if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TooLarge(maxBytes);

    // One byte beyond the cap is room enough to see that the file grew past it.
    FileReadResult result;
    result.Status = FileReadStatus::Ok;
    // A 10-byte file under a cap of 100 gets 11 bytes: one read fills 10, the next returns 0, and
    // the buffer never has to grow.
    result.Bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
    std::size_t done = 0;
    while (true) {
        // A full buffer must grow before reading, since a zero-length read would return 0 and look
        // like the end. With a cap of 5000 and a reported size of 0, the buffer goes 1, 4096,
        // 5001; filling 5001 means the cap is passed.
        if (done == result.Bytes.size()) {
            if (done > maxBytes) return TooLarge(maxBytes);
            result.Bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(done * 2, 4096)));
        }
        const ssize_t n = ::read(fd.Get(), result.Bytes.data() + done, result.Bytes.size() - done);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            return Refuse(FileReadStatus::Unreadable, fmt::format("cannot be read: {}", ErrnoText(errno)));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) return TooLarge(maxBytes);
    // Cuts off the unused room, which also gives the right length when the file shrank after its
    // size was taken.
    result.Bytes.resize(done);
    return result;
}

}  // namespace engine
