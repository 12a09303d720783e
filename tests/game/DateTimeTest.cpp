/*
 * Checks how dates become ticks, text and intervals, and how the current time is obtained. A
 * DateTime holds local ticks and an offset from UTC in minutes, and intervals are measured after
 * the offset is taken out. Tables cover clock changes, the calendar's limits and fixed tick
 * values. The last test replaces the shared wall clock and has to put the earlier one back, since
 * later code in the same process would read it too.
 */
#include "game/core/DateTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Services.h"

namespace game {
namespace {

// seconds is the time from the first instant to the second, and it is negative when they are
// swapped.
struct Interval {
    const char* name;
    DateTime from;
    DateTime to;
    double seconds;
};

class DateTimeInterval : public ::testing::TestWithParam<Interval> {};

TEST_P(DateTimeInterval, IsMeasuredBetweenAbsoluteInstants) {
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(GetParam().from, GetParam().to), GetParam().seconds);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(GetParam().to, GetParam().from), -GetParam().seconds);
}

// The last argument of FromLocal is the offset in minutes. In ZoneChange 12:00 at +60 is 11:00 UTC
// and 07:00 at -300 is 12:00 UTC, so an hour has passed although the local clock went back by
// five.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeInterval,
    ::testing::Values(Interval{"SameZone", DateTime::FromLocal(2024, 5, 1, 10, 0, 0, 60),
                               DateTime::FromLocal(2024, 5, 1, 10, 1, 40, 60), 100.0},
                      Interval{"Fraction", DateTime::FromLocal(2024, 5, 1, 10, 0, 0.25, 0),
                               DateTime::FromLocal(2024, 5, 1, 10, 0, 59.5, 0), 59.25},
                      // Clocks go forward at 02:00 (+01:00 -> +02:00): 01:59 to 03:00 local is one minute.
                      Interval{"SpringForward", DateTime::FromLocal(2024, 3, 31, 1, 59, 0, 60),
                               DateTime::FromLocal(2024, 3, 31, 3, 0, 0, 120), 60.0},
                      // Clocks go back at 03:00 (+02:00 -> +01:00): 02:30 to 02:10 local is 40 minutes later.
                      Interval{"FallBack", DateTime::FromLocal(2024, 10, 27, 2, 30, 0, 120),
                               DateTime::FromLocal(2024, 10, 27, 2, 10, 0, 60), 2400.0},
                      // A flight from Paris (+01:00) to New York (-05:00) during an hour away.
                      Interval{"ZoneChange", DateTime::FromLocal(2024, 1, 10, 12, 0, 0, 60),
                               DateTime::FromLocal(2024, 1, 10, 7, 0, 0, -300), 3600.0},
                      Interval{"AcrossYears", DateTime::FromLocal(2023, 12, 31, 23, 59, 59, 0),
                               DateTime::FromLocal(2024, 1, 1, 0, 0, 1, 0), 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTime, TextForms) {
    const DateTime t = DateTime::FromLocal(2024, 3, 31, 1, 30, 5.5, 60);
    // A tick is a ten-millionth of a second, hence the seven digits after the point.
    EXPECT_EQ(t.ToString(), "2024-03-31T01:30:05.5000000+01:00");
    // The form for file names drops the fraction, the offset and the colons.
    EXPECT_EQ(t.ToFileNameString(), "20240331-013005");
    // An offset of -90 minutes has to be written as -01:30. Rounding the hours down would give -02
    // with 30 minutes left over.
    EXPECT_EQ(DateTime::FromLocal(1969, 12, 31, 23, 0, 0, -90).ToString(),
              "1969-12-31T23:00:00.0000000-01:30");
    // 01:30 at one hour ahead is 00:30 in UTC, so the offset is subtracted from the local ticks.
    EXPECT_EQ(t.UtcTicks(), DateTime::FromLocal(2024, 3, 31, 0, 30, 5.5, 0).LocalTicks);
}

TEST(DateTime, ValidRange) {
    EXPECT_TRUE(DateTime::FromLocal(1, 1, 1, 0, 0, 0, 0).IsValid());
    EXPECT_TRUE(DateTime::FromLocal(9999, 12, 31, 23, 59, 59, 0).IsValid());
    EXPECT_FALSE(DateTime::FromLocal(10000, 1, 1, 0, 0, 0, 0).IsValid());
    // The ticks are valid here, so only the offset of 19 hours can be the reason for the refusal.
    EXPECT_FALSE((DateTime{0, 19 * 60}).IsValid());
    // Extreme values do not overflow the difference.
    const DateTime low{INT64_MIN, DateTime::MaxOffsetMinutes}, high{INT64_MAX, -DateTime::MaxOffsetMinutes};
    // The distance is about 2^64 ticks, or 1.8e12 seconds. Subtracting in 64-bit integers would
    // wrap to a value near zero or below it.
    EXPECT_GT(DateTime::SecondsBetween(low, high), 1e12);
}

// The save keeps the ticks: these stay what they always were.
struct CalendarPoint {
    const char* name;
    int year, month, day, hour, minute;
    double second;
    int64_t ticks;
    const char* iso;
};
// A day past the end of its month runs on when built from numbers: 29 February 2023 becomes 1
// March. MaxTicks is the last tick of the year 9999, so its last full second begins 9,999,999
// ticks earlier.
const CalendarPoint kCalendarPoints[] = {
    {"Epoch", 1970, 1, 1, 0, 0, 0, 0, "1970-01-01T00:00:00+00:00"},
    {"SecondBeforeTheEpoch", 1969, 12, 31, 23, 59, 59, -DateTime::TicksPerSecond,
     "1969-12-31T23:59:59+00:00"},
    {"LeapDay", 2024, 2, 29, 12, 0, 0, 17'092'080'000'000'000, "2024-02-29T12:00:00+00:00"},
    {"CenturyLeapDay", 2000, 2, 29, 0, 0, 0, 9'517'824'000'000'000, "2000-02-29T00:00:00+00:00"},
    {"FirstDay", 1, 1, 1, 0, 0, 0, DateTime::MinTicks, "0001-01-01T00:00:00+00:00"},
    {"LastSecond", 9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - (DateTime::TicksPerSecond - 1),
     "9999-12-31T23:59:59+00:00"},
    {"DayPastTheMonthRunsOn", 2023, 2, 29, 0, 0, 0, 16'776'288'000'000'000, "2023-03-01T00:00:00+00:00"},
};

class CalendarArithmetic : public ::testing::TestWithParam<CalendarPoint> {};

TEST_P(CalendarArithmetic, TicksAndTextOfADate) {
    const auto& k = GetParam();
    // With an offset of 0 the local ticks are also the UTC ticks, so the table needs one number
    // for each date.
    const DateTime t = DateTime::FromLocal(k.year, k.month, k.day, k.hour, k.minute, k.second, 0);
    EXPECT_EQ(t.LocalTicks, k.ticks);
    EXPECT_EQ(t.ToIso8601(), k.iso);
    // Reads the expected text back, so writing and parsing are checked against the same ticks.
    const auto back = DateTime::FromIso8601(k.iso);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->LocalTicks, k.ticks);
}
INSTANTIATE_TEST_SUITE_P(DateTime, CalendarArithmetic, ::testing::ValuesIn(kCalendarPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike FromLocal, the parser does not let a day run on into the next month. 1900 is refused and
// 2000 accepted because a century year is a leap year only when 400 divides it.
TEST(DateTime, TextOfADayThatIsNotInTheCalendarIsRefused) {
    EXPECT_FALSE(DateTime::FromIso8601("2023-02-29T00:00:00Z").has_value());
    EXPECT_FALSE(DateTime::FromIso8601("1900-02-29T00:00:00Z").has_value());
    EXPECT_FALSE(DateTime::FromIso8601("2024-04-31T00:00:00Z").has_value());
    EXPECT_FALSE(DateTime::FromIso8601("2024-13-01T00:00:00Z").has_value());
    EXPECT_TRUE(DateTime::FromIso8601("2000-02-29T00:00:00Z").has_value());
}

TEST(DateTime, NowReadsTheReplaceableClock) {
    const DateTime fixed = DateTime::FromLocal(2030, 1, 2, 3, 4, 5, 330);
    auto previous = engine::Services::Share<game::WallClock>();
    // The clock reads the local variable by reference, so it must be replaced again before this
    // test returns.
    engine::Services::Set<game::WallClock>(std::make_shared<game::FunctionWallClock>([&] { return fixed; }));
    // A failed EXPECT lets the test go on, so the earlier clock is put back even then.
    EXPECT_EQ(DateTime::Now(), fixed);
    engine::Services::Set<game::WallClock>(previous);

    // The system clock: the local reading and its offset agree with UTC.
    const DateTime a = DateTime::Now();
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a.LocalTicks - a.UtcTicks(), int64_t{a.OffsetMinutes} * DateTime::TicksPerMinute);
    EXPECT_GE(DateTime::SecondsBetween(a, DateTime::Now()), 0.0);
}

}  // namespace
}  // namespace game
