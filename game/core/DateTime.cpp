/*
 * Converts between 100 ns tick counts, calendar fields and text, using the C++ calendar types for
 * the date arithmetic. Calendar input goes through DaysFromCivil to local ticks, and the text
 * forms go back through Split. Ticks hold the local wall-clock reading with the UTC offset beside
 * them, so comparing two instants means subtracting each offset first, as SecondsBetween does. The
 * current time comes from a shared WallClock if one is set, otherwise from the system.
 */
#include "game/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/Services.h"

namespace game {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
using TickTime = std::chrono::sys_time<Ticks>;

// Days since 1970-01-01 of a proleptic Gregorian date. A day past the month's end runs on into
// the next month; a month outside 1 to 12 runs on into the next or the previous year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    using namespace std::chrono;
    // Months are counted from year 0, so that a month out of range carries by plain division.
    // Month 14 of 2024 gives 24288 + 13 = 24301, which is year 2025 with 1 left over, February.
    const int64_t months = y * 12 + (m - 1);
    // Integer division rounds toward zero, so negative counts are shifted by 11 to round down. A
    // count of -1 gives year -1 and month 12, not month 0 of year 0.
    const int64_t yearOf = months >= 0 ? months / 12 : (months - 11) / 12;
    const auto monthOf = static_cast<unsigned>(months - yearOf * 12 + 1);
    const sys_days first{year{static_cast<int>(yearOf)} / month{monthOf} / day{1}};
    // The day is added as a distance from the first of the month, so April 31 becomes May 1.
    return (first + days{d - 1}).time_since_epoch().count();
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t z) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{z}}};
    return {int{date.year()}, static_cast<int>(unsigned{date.month()}),
            static_cast<int>(unsigned{date.day()})};
}

struct Parts {
    Civil date;
    int hour, minute, second;
    int64_t fraction;  // ticks below the second
};

// Breaks local ticks into the calendar and clock fields that the text forms print. The offset
// plays no part here.
Parts Split(int64_t ticks) {
    using namespace std::chrono;
    const TickTime time{Ticks{ticks}};
    // Rounding down to the day keeps the clock part positive before 1970: tick -1 is the last tick
    // of 1969-12-31, at 23:59:59.9999999.
    const sys_days day = floor<days>(time);
    const hh_mm_ss clock{time - day};
    return {CivilFromDays(day.time_since_epoch().count()), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
            clock.subseconds().count()};
}

bool IsCalendarDate(int y, int m, int d) {
    using namespace std::chrono;
    // Unlike DaysFromCivil, this carries nothing over: February 29 of 2023 is refused, not read as
    // March 1.
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
    // On failure neither `pos` nor `out` changes. Signs and spaces are not digits, so they fail as
    // well.
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    // The end of the text is tested before the character is read, and `pos` moves only on a match.
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool DateTime::IsValid() const {
    // Both ends are inclusive. The range applies to the local reading, not to its UTC instant.
    return LocalTicks >= MinTicks && LocalTicks <= MaxTicks && OffsetMinutes >= -MaxOffsetMinutes &&
           OffsetMinutes <= MaxOffsetMinutes;
}

DateTime DateTime::FromUtcTicks(int64_t utcTicks, int32_t offsetMinutes) {
    // UTC tick 0 with an offset of 60 becomes 01:00 local on 1970-01-01. The result is not
    // range-checked.
    return {utcTicks + int64_t{offsetMinutes} * TicksPerMinute, offsetMinutes};
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, double second,
                             int32_t offsetMinutes) {
    const int64_t days = DaysFromCivil(year, month, day);
    // Fields beyond their usual range simply add up, so hour 24 is midnight of the next day.
    // Seconds are rounded to the nearest tick, and 59.99999999 therefore becomes the next full
    // minute.
    const int64_t ticks = days * TicksPerDay + int64_t{hour} * 3600 * TicksPerSecond +
                          int64_t{minute} * TicksPerMinute +
                          static_cast<int64_t>(std::llround(second * static_cast<double>(TicksPerSecond)));
    return {ticks, offsetMinutes};
}

DateTime DateTime::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t utc = duration_cast<Ticks>(now.time_since_epoch()).count();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    int32_t offset = 0;
    // The offset is asked for this very moment, so daylight saving counts if it is in force.
    // localtime_r fills the caller's own buffer, which matters because several threads may ask for
    // the time. If it fails, the offset stays 0 and the reading is in UTC.
    if (localtime_r(&seconds, &local) != nullptr) offset = static_cast<int32_t>(local.tm_gmtoff / 60);
    return FromUtcTicks(utc, offset);
}

DateTime DateTime::Now() {
    // Shared: the remote values' worker thread reads the time too.
    if (const auto clock = engine::Services::Share<WallClock>()) return clock->Now();
    return SystemNow();
}

double DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    // Both stamps are range-checked on load, but a stray value must not overflow.
    int64_t a = 0, b = 0, diff = 0;
    // Each stamp is brought to UTC before they are subtracted: from 01:30 at +01:00 to 03:30 at
    // +02:00 is one hour, not two. The builtins report an overflow, where plain signed arithmetic
    // would be undefined.
    if (__builtin_sub_overflow(from.LocalTicks, int64_t{from.OffsetMinutes} * TicksPerMinute, &a) ||
        __builtin_sub_overflow(to.LocalTicks, int64_t{to.OffsetMinutes} * TicksPerMinute, &b) ||
        __builtin_sub_overflow(b, a, &diff)) {
        // Doubles hold the extreme values without overflow, at the price of exact ticks.
        const double fromUtc = static_cast<double>(from.LocalTicks) -
                               static_cast<double>(from.OffsetMinutes) * static_cast<double>(TicksPerMinute);
        const double toUtc = static_cast<double>(to.LocalTicks) -
                             static_cast<double>(to.OffsetMinutes) * static_cast<double>(TicksPerMinute);
        return (toUtc - fromUtc) / static_cast<double>(TicksPerSecond);
    }
    // Whole seconds and the fraction apart, so that no tick is lost to rounding.
    const int64_t whole = diff / TicksPerSecond;
    // The remainder has the sign of the difference, so both parts add up for negative spans too:
    // -15,000,000 ticks are -1 and -0.5, or -1.5 seconds.
    const int64_t frac = diff % TicksPerSecond;
    return static_cast<double>(whole) + static_cast<double>(frac) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToString() const {
    const Parts p = Split(LocalTicks);
    // The sign is printed from the offset itself, since -30 / 60 is 0 and would lose it. An offset
    // of -30 prints as "-00:30".
    const int32_t absOffset = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", p.date.year, p.date.month,
                       p.date.day, p.hour, p.minute, p.second, p.fraction, OffsetMinutes < 0 ? '-' : '+',
                       absOffset / 60, absOffset % 60);
}

std::string DateTime::ToFileNameString() const {
    // The name holds local time without its offset, so two moments an hour apart can share a name
    // when the clocks go back.
    const Parts p = Split(LocalTicks);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", p.date.year, p.date.month, p.date.day, p.hour,
                       p.minute, p.second);
}

std::string DateTime::ToIso8601() const {
    // The fraction is cut off, not rounded, so a value read back by FromIso8601 equals the first
    // only if that fell on a whole second.
    const Parts p = Split(LocalTicks);
    const int32_t offset = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", p.date.year, p.date.month,
                       p.date.day, p.hour, p.minute, p.second, OffsetMinutes < 0 ? '-' : '+', offset / 60,
                       offset % 60);
}

std::optional<DateTime> DateTime::FromIso8601(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss[.fraction](Z|+hh:mm|-hh:mm)
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The reads run left to right and each moves `pos` on, so the first mismatch stops the chain.
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return std::nullopt;
    // Digits lets no negative number through, so only the upper limits need a test. A leap second,
    // written as 60, is refused.
    if (year < 1 || !IsCalendarDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    int64_t fraction = 0;  // ticks
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // The scale is the worth of one digit in ticks. For ".25" it gives 2 * 1,000,000 + 5 *
        // 100,000 = 2,500,000 ticks. From the eighth digit on it is 0.
        int64_t scale = TicksPerSecond;
        const size_t first = pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            scale /= 10;  // digits beyond the tick are dropped
            fraction += (text[pos] - '0') * scale;
        }
        // A point must be followed by at least one digit.
        if (pos == first) return std::nullopt;
    }

    int32_t offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int hours = 0, minutes = 0;
        if (!Digits(text, pos, 2, hours) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minutes) ||
            minutes > 59)
            return std::nullopt;
        offset = hours * 60 + minutes;
        // The limit applies to the total, so 18:00 passes and 18:01 does not. Testing before the
        // sign is applied covers both directions.
        if (offset > MaxOffsetMinutes) return std::nullopt;
        if (negative) offset = -offset;
    } else {
        return std::nullopt;  // without its offset a local time is no instant
    }
    // Anything left after the offset, even a space, refuses the whole text.
    if (pos != text.size()) return std::nullopt;

    // These are local ticks as written; the offset is stored beside them, not subtracted.
    const int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay +
                          (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * TicksPerSecond + fraction;
    const DateTime result{ticks, offset};
    if (!result.IsValid()) return std::nullopt;
    return result;
}

}  // namespace game
