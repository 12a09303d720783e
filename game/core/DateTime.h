#pragma once
// A local calendar date-time with 100 ns resolution that also remembers its offset from UTC.
// The save stamp is one of these: the time away is measured between the two absolute instants,
// so a daylight-saving change or a trip to another time zone adds or removes no hour.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 1440 * TicksPerMinute;
    // Years 0001 to 9999 around the 1970 epoch; anything outside is not a date.
    static constexpr int64_t MinTicks = -719162 * TicksPerDay;
    static constexpr int64_t MaxTicks = 2932897 * TicksPerDay - 1;
    static constexpr int32_t MaxOffsetMinutes = 18 * 60;

    int64_t LocalTicks = 0;     // wall-clock time in 100 ns ticks since 1970-01-01 00:00, local
    int32_t OffsetMinutes = 0;  // local time minus UTC

    // The same instant in UTC ticks since the epoch.
    int64_t UtcTicks() const { return LocalTicks - int64_t{OffsetMinutes} * TicksPerMinute; }
    bool IsValid() const;

    static DateTime FromUtcTicks(int64_t utcTicks, int32_t offsetMinutes);
    // A local wall-clock reading; seconds may carry a fraction.
    static DateTime FromLocal(int year, int month, int day, int hour, int minute, double second,
                              int32_t offsetMinutes);

    // The current local date-time from the WallClock on engine::Services; the system clock
    // while there is none.
    static DateTime Now();
    static DateTime SystemNow();

    // Seconds from `from` to `to` between the absolute instants, with fraction; negative when
    // `to` is earlier (a clock set back).
    static double SecondsBetween(const DateTime& from, const DateTime& to);

    // "2024-03-31T01:30:00.0000000+01:00", for the log.
    std::string ToString() const;
    // The invariant text form to the second with the offset, "2026-12-23T04:10:00+01:00", and its
    // reader (which also takes "Z" and a fraction of a second); nullopt for anything else.
    std::string ToIso8601() const;
    static std::optional<DateTime> FromIso8601(std::string_view text);
    // "20240331-013000", for file names.
    std::string ToFileNameString() const;

    bool operator==(const DateTime&) const = default;
};

// The wall clock: a test or a replay sets one on engine::Services to say what time it is.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

// A wall clock made of a function.
class FunctionWallClock final : public WallClock {
public:
    explicit FunctionWallClock(std::function<DateTime()> now) : _now(std::move(now)) {}
    DateTime Now() const override { return _now ? _now() : DateTime::SystemNow(); }

private:
    std::function<DateTime()> _now;
};

}  // namespace game
