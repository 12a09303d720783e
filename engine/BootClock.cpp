/*
 * Pairs the kernel's suspend-inclusive clock with a checked boot id, so that readings from
 * different boots can be told apart. The first call to Now reads and parses the id, and every
 * instance shares that result, a failure included; the seconds are taken fresh each time. Without
 * an id there is no reading, as seconds alone could not be tied to a boot.
 */
#include "engine/BootClock.h"

#include <time.h>

#include <cmath>

#include "engine/Debug.h"
#include "engine/FileReader.h"

namespace engine {

namespace {

constexpr const char* kBootIdFile = "/proc/sys/kernel/random/boot_id";
constexpr std::size_t kBootIdLength = 36;

}  // namespace

std::optional<std::string> SystemBootClock::ParseBootId(std::string_view text) {
    // One line break only: 38 bytes ending in two leave 37 and are refused.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (text.size() != kBootIdLength) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Groups of 8-4-4-4-12 digits put the dashes at 8, 13, 18 and 23: 32 digits and 4 dashes
        // make the 36.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return std::nullopt;
    }
    return std::string(text);
}

std::optional<BootTime> SystemBootClock::Now() const {
    // The id does not change within a boot: read once, and said once if it cannot be.
    static const std::optional<std::string> id = [] {
        const FileReadResult read = FileReader::Read(kBootIdFile, 2 * kBootIdLength);
        std::optional<std::string> parsed = read.Ok() ? ParseBootId(read.Bytes) : std::nullopt;
        if (!parsed)
            Debug::LogWarning("Boot clock: no boot id in {} ({}); time away is counted on the date alone",
                              kBootIdFile, read.Ok() ? "not one" : read.Reason);
        return parsed;
    }();
    if (!id) return std::nullopt;
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return std::nullopt;
    const double seconds = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    if (!std::isfinite(seconds) || seconds < 0.0) return std::nullopt;
    return BootTime{*id, seconds};
}

}  // namespace engine
