/*
 * Checks how time away is turned into money and how a save is laid back over a scene list.
 * CountTimeAway decides how many seconds of an absence are paid, and ApplyIdleEarnings turns
 * seconds into profit and moves the cycle timers. RestoreByPosition walks saved records and scene
 * entries side by side through callbacks. The two tables feed rows to one test body each, and
 * small builders make the models, so a new case is normally just a new row.
 */
#include "game/core/IdleEarnings.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Debug.h"
#include "game/core/DateTime.h"
#include "game/core/RecordFields.h"

#include <optional>

namespace game {
namespace {

// How the manager list relates to business 7. The last two differ from a plain unhired manager:
// NoRecord has a hired manager of another business, and FirstMatchNotHired has a hired one behind
// an unhired one.
enum class Boss { Hired, NotHired, NoRecord, FirstMatchNotHired };

struct IdleCase {
    // Becomes the end of the test's name, so within the table it must be unique and hold just
    // letters, digits or underscores.
    const char* name;
    float timerCurrent;
    int32_t businessCount;
    bool collectProfit;
    Boss boss;
    // Seconds away; negative when the clock was set back.
    double idle;
    double earned;
    float timerAfter;
    // True with the timer at 0 means that a finished cycle waits to be collected; no further cycle
    // runs until then.
    bool collectAfter;
};

// A 10 s cycle; one cycle with the idle factor is 2 x 3 x 1.5 x 1.25 = 11.25.
std::shared_ptr<BusinessModel> MakeBusiness(const IdleCase& c) {
    auto b = std::make_shared<BusinessModel>();
    b->Id = 7;
    b->ManagerID = 70;
    b->BaseProfit = 2;
    b->BusinessCount = c.businessCount;
    // This factor and the next are exact in binary, so a whole number of cycles gives an exact
    // sum.
    b->ProfitMultiplier = 1.5;
    b->CostMultiplier = 1.25f;
    b->TimerInSeconds = 10;
    b->TimerCurrent = c.timerCurrent;
    b->CollectProfit = c.collectProfit;
    return b;
}

// Managers are matched by BusinessId, which has to equal the Id 7 set in MakeBusiness. The entries
// for business 3 are decoys: an unhired one must not stop the search, and a hired one must not
// count for business 7.
std::vector<std::shared_ptr<ManagerModel>> MakeManagers(Boss boss) {
    auto make = [](int32_t businessId, bool hired) {
        auto m = std::make_shared<ManagerModel>();
        m->BusinessId = businessId;
        m->ManagerUnlocked = hired;
        // Were it multiplied in, the 112.5 of the 100 s row would come out as 562.5.
        m->ProfitMultiplier = 5;  // never enters the idle earnings
        return m;
    };
    switch (boss) {
        case Boss::Hired:
            return {make(3, false), make(7, true)};
        case Boss::NotHired:
            return {make(7, false)};
        case Boss::NoRecord:
            return {make(3, true)};
        case Boss::FirstMatchNotHired:
            return {make(7, false), make(7, true)};
    }
    // Each named Boss has returned above; this covers a value outside the enum.
    return {};
}

class IdleEarningsTable : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleEarningsTable, PaysAndMovesTheCycle) {
    const IdleCase& c = GetParam();
    auto business = MakeBusiness(c);
    // The list shares ownership of the same model, so the changes made by the call can be read
    // through business afterwards.
    const double earned = ApplyIdleEarnings({business}, MakeManagers(c.boss), c.idle);
    // Factors such as 5.9 have no exact binary form, hence a tolerance here in place of equality.
    EXPECT_NEAR(earned, c.earned, 1e-9);
    EXPECT_FLOAT_EQ(business->TimerCurrent, c.timerAfter);
    EXPECT_EQ(business->CollectProfit, c.collectAfter);
}

// A managed business is paid idle / 10 cycles, but just when the running cycle ends within the
// absence. From 4 s, 5.5 s away reaches 9.5 and pays nothing, while 6 s reaches 10 and pays 0.6 of
// a cycle, 6.75. The timer then gains the remainder of idle by the time that was left: 59 mod 6 is
// 5, so 4 becomes 9, and 6 mod 6 is 0, so it stays at 4. Without a hired manager the cycle ends
// once, pays nothing and waits.
INSTANTIATE_TEST_SUITE_P(
    Table, IdleEarningsTable,
    ::testing::Values(
        // 10 cycles' worth, and 4 + (100 mod 6) = 8.
        IdleCase{"Away100sFrom4", 4, 3, false, Boss::Hired, 100, 112.5, 8, false},
        // Fractional cycles, not rounded down.
        IdleCase{"Away59s", 4, 3, false, Boss::Hired, 59, 11.25 * 5.9, 9, false},
        IdleCase{"Away60s", 4, 3, false, Boss::Hired, 60, 67.5, 4, false},
        IdleCase{"FractionOfASecond", 4, 3, false, Boss::Hired, 100.5, 11.25 * 10.05, 8.5, false},
        IdleCase{"EndsExactlyOnReturn", 4, 3, false, Boss::Hired, 6, 11.25 * 0.6, 4, false},
        IdleCase{"CycleStillRunning", 4, 3, false, Boss::Hired, 5.5, 0, 9.5, false},
        IdleCase{"NoManagerHiredWaitsToCollect", 4, 3, false, Boss::NotHired, 100, 0, 0, true},
        IdleCase{"NoManagerRecordWaitsToCollect", 4, 3, false, Boss::NoRecord, 100, 0, 0, true},
        IdleCase{"TheFirstMatchingManagerCounts", 4, 3, false, Boss::FirstMatchNotHired, 100, 0, 0, true},
        IdleCase{"UnhiredCycleStillRunning", 4, 3, false, Boss::NotHired, 3, 0, 7, false},
        // A managed cycle that has just ended sits at 0 until the next step: it runs all the same.
        IdleCase{"ManagedAtCycleStartRuns", 0, 3, false, Boss::Hired, 105, 11.25 * 10.5, 5, false},
        IdleCase{"ManagedAtCycleStartStillRunning", 0, 3, false, Boss::Hired, 4, 0, 4, false},
        IdleCase{"UnhiredAtCycleStartEarnsNothing", 0, 3, false, Boss::NotHired, 100, 0, 0, false},
        IdleCase{"WaitingToBeCollected", 0, 3, true, Boss::NotHired, 100, 0, 0, true},
        IdleCase{"Locked", 0, 0, false, Boss::Hired, 1000, 0, 0, false},
        // The clock was set back: nothing paid, the timer stays where it was saved.
        IdleCase{"ClockSetBack", 4, 3, false, Boss::Hired, -500, 0, 4, false},
        IdleCase{"ClockSetBackUnhired", 4, 3, false, Boss::NotHired, -0.5, 0, 4, false},
        // A timer saved at its end gets no remainder by a zero divisor.
        IdleCase{"SavedAtItsEnd", 10, 3, false, Boss::Hired, 30, 33.75, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdleEarnings, DaylightSavingChangeBetweenSaveAndLoad) {
    // Saved at 01:58:20 (+01:00); clocks went forward; loaded at 03:00:00 (+02:00): 100 s away,
    // although the wall clock moved on by 1 h 1 min 40 s.
    const DateTime saved = DateTime::FromLocal(2024, 3, 31, 1, 58, 20, 60);
    // The last argument is the offset from UTC in minutes. In UTC the two moments are 00:58:20 and
    // 01:00:00, which gives the 100 s.
    const DateTime loaded = DateTime::FromLocal(2024, 3, 31, 3, 0, 0, 120);
    const double idle = DateTime::SecondsBetween(saved, loaded);
    EXPECT_DOUBLE_EQ(idle, 100.0);
    // MakeBusiness does not read the expected values, so they can stay 0 here; the checks below
    // use the figures of the 100 s row.
    IdleCase c{"", 4, 3, false, Boss::Hired, idle, 0, 0, false};
    auto business = MakeBusiness(c);
    EXPECT_DOUBLE_EQ(ApplyIdleEarnings({business}, MakeManagers(Boss::Hired), idle), 112.5);
    EXPECT_FLOAT_EQ(business->TimerCurrent, 8);
}

// The null and the broken business stand between the good ones, so a loop that stopped at either
// would pay 112.5 and not 225.
TEST(IdleEarnings, SumsOverBusinessesAndSkipsBrokenOnes) {
    IdleCase c{"", 4, 3, false, Boss::Hired, 0, 0, 0, false};
    auto a = MakeBusiness(c);
    auto b = MakeBusiness(c);
    auto broken = MakeBusiness(c);
    broken->TimerInSeconds = 0;  // never from designer data, but a save could hold anything
    engine::LogCapture log;
    const double earned = ApplyIdleEarnings({a, nullptr, broken, b}, MakeManagers(Boss::Hired), 100);
    EXPECT_DOUBLE_EQ(earned, 225.0);
    // A skipped business keeps its saved timer.
    EXPECT_FLOAT_EQ(broken->TimerCurrent, 4);
    EXPECT_TRUE(log.Contains("cycle of 0 s"));
}

struct AwayCase {
    const char* name;
    // Seconds by the date; below 0 when the date was set back, and not a number when there is no
    // usable date.
    double date;                 // now minus the save's time stamp
    // Empty across a reboot. When present it is what gets paid, and date minus boot is the date's
    // own move: 7 days + 0.3 s against 0.3 s pays 0.3 and leaves the date 7 days ahead.
    std::optional<double> boot;  // the same on the boot clock, within the save's boot
    // Seconds by which the date is already known to run behind or ahead. A negative, infinite or
    // not-a-number value is taken as 0.
    double behindIn, aheadIn;    // what the save knows of the date's error
    double paid;
    // What the next save has to remember. In each row at least one of the two is 0, because a step
    // one way is first set against a known error the other way.
    double behindOut, aheadOut;
};

class CountTimeAwayTable : public ::testing::TestWithParam<AwayCase> {};

TEST_P(CountTimeAwayTable, PaysWhatWasNotCountedBefore) {
    const AwayCase& c = GetParam();
    const TimeAway away = CountTimeAway({c.date, c.boot}, c.behindIn, c.aheadIn);
    EXPECT_DOUBLE_EQ(away.PaidSeconds, c.paid);
    EXPECT_DOUBLE_EQ(away.ClockSetBackSeconds, c.behindOut);
    EXPECT_DOUBLE_EQ(away.ClockAheadSeconds, c.aheadOut);
    // The flag follows the presence of a boot time, not its size or whether the date was usable.
    EXPECT_EQ(away.OnTheBootClock, c.boot.has_value());
}

constexpr double kDay = 24 * 3600.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Not the same case as 1e300: an infinite step is dropped and the 30 s are paid, whereas a huge
// finite one is cut to kLongestClockStep and still holds back pay.
constexpr double kInf = std::numeric_limits<double>::infinity();

// On the date alone, a known step back is worked off before anything is paid: with 3600 s behind,
// 1000 s away pays 0 and leaves 2600, and 4000 s away pays 400. A new step back first uses up a
// known error ahead: -3600 against 5000 leaves 1400 ahead, against 1000 leaves 2600 behind. An
// error ahead does not reduce pay.
INSTANTIATE_TEST_SUITE_P(
    Table, CountTimeAwayTable,
    ::testing::Values(
        // Across a reboot, on the date alone.
        AwayCase{"Plain", 600, {}, 0, 0, 600, 0, 0},
        AwayCase{"SetBackIsRemembered", -3600, {}, 0, 0, 0, 3600, 0},
        AwayCase{"StepsBackAddUp", -3600, {}, 1800, 0, 0, 5400, 0},
        AwayCase{"AbsenceRunsTheStepOff", 1000, {}, 3600, 0, 0, 2600, 0},
        AwayCase{"ThenPaysTheRest", 4000, {}, 3600, 0, 400, 0, 0},
        AwayCase{"AYearBackIsRememberedWhole", -365 * kDay, {}, 0, 0, 0, 365 * kDay, 0},
        AwayCase{"AStepBackTakesBackAKnownErrorAheadFirst", -3600, {}, 0, 5000, 0, 0, 1400},
        AwayCase{"AndRemembersTheRest", -3600, {}, 0, 1000, 0, 2600, 0},
        AwayCase{"AKnownErrorAheadDoesNotHoldBackPay", 600, {}, 0, 5000, 600, 0, 5000},
        AwayCase{"ADamagedStepCountsAsNone", 50, {}, -7, kNaN, 50, 0, 0},
        AwayCase{"AStepBeyondAnyDateIsCut", 2 * kDay, {}, 1e300, 0, 0, kLongestClockStep - 2 * kDay, 0},
        AwayCase{"NotANumberPaysNothing", kNaN, {}, 60, 0, 0, 60, 0},
        AwayCase{"AnInfiniteStepCountsAsNone", 30, {}, kInf, 0, 30, 0, 0},
        // Within one boot: the boot clock pays, the date's move is only remembered.
        AwayCase{"SameBootPaysTheBootClock", 600, 600, 0, 0, 600, 0, 0},
        AwayCase{"SameBootWithTheDateBackAWeek", 0.3 - 7 * kDay, 0.3, 0, 0, 0.3, 7 * kDay, 0},
        AwayCase{"SameBootWithTheDatePutRight", 7 * kDay + 0.3, 0.3, 7 * kDay, 0, 0.3, 0, 0},
        AwayCase{"SameBootWithTheDateAheadAWeek", 7 * kDay + 0.3, 0.3, 0, 0, 0.3, 0, 7 * kDay},
        AwayCase{"SameBootWithTheDateAheadCorrected", 0.3 - 7 * kDay, 0.3, 0, 7 * kDay, 0.3, 0, 0},
        AwayCase{"SameBootWithoutADateStillPays", kNaN, 90, 10, 0, 90, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene list: entries that may have been destroyed, each with its record.
struct SceneEntry {
    // False stands for a destroyed object that still takes up its position in the list until it is
    // erased.
    bool alive;
    BusinessModel record;
};

// The callbacks hold references to both vectors, so these must outlive the result. The size is
// asked through a callback because erasing shrinks the list during the walk. In the last one i
// counts saved records and p scene positions, which drift apart after an erase. Keep and
// OwnsGoneSlot are left unset for the tests that need them.
PositionalRestore Over(std::vector<SceneEntry>& scene, const std::vector<BusinessModel>& saved) {
    return {
        [&scene] { return scene.size(); },
        [&scene](size_t p) { return scene[p].alive; },
        [&scene](size_t p) { scene.erase(scene.begin() + static_cast<std::ptrdiff_t>(p)); },
        [&scene, &saved](size_t i, size_t p) { CopySavedValues(saved[i], scene[p].record); },
    };
}

BusinessModel WithId(int32_t id, int32_t count) {
    BusinessModel b;
    b.Id = id;
    b.BusinessCount = count;
    return b;
}

TEST(PositionalRestore, ADestroyedEntryTakesItsSavedRecordWithIt) {
    std::vector<SceneEntry> scene{
        {true, WithId(1, 0)}, {false, WithId(2, 0)}, {true, WithId(3, 0)}, {true, WithId(4, 0)}};
    const std::vector<BusinessModel> saved{WithId(1, 10), WithId(2, 20), WithId(3, 30), WithId(4, 40)};
    // The pairs of record and position are 0-0, 1-1, 2-1 and 3-2: after the erase the record index
    // moves on and the position stays.
    const auto report = RestoreByPosition(saved.size(), Over(scene, saved), "businesses");
    // The saved record of the destroyed entry is dropped, and the next one meets the same position:
    // each later record lands one entry earlier than its place in the save.
    ASSERT_EQ(scene.size(), 3u);
    EXPECT_EQ(scene[0].record.BusinessCount, 10);
    EXPECT_EQ(scene[1].record.BusinessCount, 30);
    EXPECT_EQ(scene[1].record.Id, 3);
    EXPECT_EQ(scene[2].record.BusinessCount, 40);
    EXPECT_EQ(report.Restored, 3u);
    EXPECT_EQ(report.Removed, 1u);
    // Counted although no Keep is set. Restored, KeptForGone and Beyond add up to the 4 saved
    // records.
    EXPECT_EQ(report.KeptForGone, 1u);
    EXPECT_EQ(report.Beyond, 0u);
}

TEST(PositionalRestore, ExtraSavedRecordsAreKeptAndLogged) {
    std::vector<SceneEntry> scene{{true, WithId(1, 0)}, {true, WithId(2, 0)}};
    const std::vector<BusinessModel> saved{WithId(1, 10), WithId(2, 20), WithId(3, 30), WithId(4, 40)};
    engine::LogCapture log;
    auto restore = Over(scene, saved);
    std::vector<size_t> kept;
    // Keep receives the index in the save, so 2 and 3 are the records with Ids 3 and 4, which
    // found no entry.
    restore.Keep = [&kept](size_t i) { kept.push_back(i); };
    const auto report = RestoreByPosition(saved.size(), restore, "businesses");
    EXPECT_EQ(report.Restored, 2u);
    EXPECT_EQ(report.Beyond, 2u);
    EXPECT_EQ(kept, (std::vector<size_t>{2, 3}));
    EXPECT_EQ(scene[1].record.BusinessCount, 20);
    EXPECT_TRUE(log.Contains("the last 2 are kept"));
}

TEST(PositionalRestore, AGoneEntryWithoutARecordOfItsOwnTakesNone) {
    // Written while the second entry was already gone: its records are those of 1, 3 and 4.
    std::vector<SceneEntry> scene{
        {true, WithId(1, 0)}, {false, WithId(2, 0)}, {true, WithId(3, 0)}, {true, WithId(4, 0)}};
    const std::vector<BusinessModel> saved{WithId(1, 10), WithId(3, 30), WithId(4, 40)};
    auto restore = Over(scene, saved);
    // Asked while the gone entry is still in the list, so p + 1 is its follower. Record 1 has Id
    // 3, as has the entry at 2, so the record belongs to the follower: the gone entry is erased
    // and the record is tried again. A gone entry at the end has no follower and takes the record.
    restore.OwnsGoneSlot = [&](size_t i, size_t p) {
        return p + 1 >= scene.size() || saved[i].Id != scene[p + 1].record.Id;
    };
    std::vector<size_t> kept;
    restore.Keep = [&kept](size_t i) { kept.push_back(i); };
    const auto report = RestoreByPosition(saved.size(), restore, "businesses");
    ASSERT_EQ(scene.size(), 3u);
    EXPECT_EQ(scene[1].record.BusinessCount, 30);
    EXPECT_EQ(scene[2].record.BusinessCount, 40);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(report.Removed, 1u);
    EXPECT_EQ(report.KeptForGone, 0u);
}

TEST(PositionalRestore, AShorterSaveLeavesTheRestAsDesigned) {
    // The count of 5 shows that an unreached entry keeps its own value, and the destroyed third
    // one that it is not erased either.
    std::vector<SceneEntry> scene{{true, WithId(1, 0)}, {true, WithId(2, 5)}, {false, WithId(3, 0)}};
    const std::vector<BusinessModel> saved{WithId(1, 10)};
    const auto report = RestoreByPosition(saved.size(), Over(scene, saved), "businesses");
    EXPECT_EQ(report.Restored, 1u);
    ASSERT_EQ(scene.size(), 3u);  // entries the save does not reach are not walked
    EXPECT_EQ(scene[1].record.BusinessCount, 5);
}

TEST(PositionalRestore, AchievementsKeepOnlyTheirFlags) {
    AchievementModel designer;
    designer.Quantity = 25;
    designer.GemsReward = 5;
    AchievementModel saved;
    saved.Quantity = 999;
    saved.IsCollected = true;
    saved.IsUnlocked = true;
    // The source comes first and the target second. The saved 999 must not replace the 25 set in
    // the designer's record.
    CopySavedValues(saved, designer);
    EXPECT_TRUE(designer.IsCollected);
    EXPECT_TRUE(designer.IsUnlocked);
    EXPECT_EQ(designer.Quantity, 25);
    EXPECT_EQ(designer.GemsReward, 5);
}

}  // namespace
}  // namespace game
