#pragma once
// The boot clock: seconds since the system started, counting the time it was suspended, and the
// identifier of that boot. Setting the device's date and time does not move it, so within one
// boot it measures time away truly; across a reboot it starts again, and the id tells so.
//
// A service on engine::Services; without one (tests, a system that gives none) the game counts
// time away on the date and time alone.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct BootTime {
    std::string Id;        // the boot's identifier, the same for every reading of one boot
    double Seconds = 0.0;  // since that boot, suspend included
};

class BootClock {
public:
    virtual ~BootClock() = default;
    // The reading now, or nothing when the system cannot say.
    virtual std::optional<BootTime> Now() const = 0;
};

// CLOCK_BOOTTIME and /proc/sys/kernel/random/boot_id.
class SystemBootClock final : public BootClock {
public:
    std::optional<BootTime> Now() const override;

    // A boot id as the kernel writes it (36 characters of hex digits and dashes, then a line
    // break), without the line break; nothing for anything else.
    static std::optional<std::string> ParseBootId(std::string_view text);
};

}  // namespace engine
