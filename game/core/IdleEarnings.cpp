/*
 * Works out what a player is owed after time away and lines saved records up with the scene's
 * entries. BootSecondsSince measures the absence on the boot clock when save and device share a
 * boot; CountTimeAway weighs such a reading against the date and yields the seconds to pay plus
 * the clock error to remember. ApplyIdleEarnings turns seconds into cash and moves the business
 * timers. RestoreByPosition is separate: it walks a saved list and a scene list side by side
 * through callbacks.
 */
#include "game/core/IdleEarnings.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "game/core/RecordFields.h"

namespace game {

// The first match wins, null entries are skipped, and the result shares the list's own record.
std::shared_ptr<ManagerModel> FindManagerOf(const BusinessModel& business,
                                            const std::vector<std::shared_ptr<ManagerModel>>& managers) {
    for (const auto& m : managers) {
        if (m && m->BusinessId == business.Id) return m;
    }
    return nullptr;
}

// Changes the records in place but only returns the cash, so the caller has to credit it. A second
// call with the same seconds would pay and advance the timers again.
double ApplyIdleEarnings(const std::vector<std::shared_ptr<BusinessModel>>& businesses,
                         const std::vector<std::shared_ptr<ManagerModel>>& managers, double idleSeconds) {
    if (!std::isfinite(idleSeconds)) {
        engine::Debug::LogWarning("Idle earnings: the time away ({}) is not a number; nothing paid",
                                  idleSeconds);
        return 0.0;
    }
    if (idleSeconds < 0.0) {
        // The device clock went back since the save: no pay, and no cycle loses time it had run.
        engine::Debug::LogWarning(
            "Idle earnings: the clock is {:.0f} s behind the last save; nothing paid, timers kept",
            -idleSeconds);
        return 0.0;
    }
    double total = 0.0;
    for (const auto& record : businesses) {
        if (!record) continue;
        BusinessModel& b = *record;
        // A managed cycle that has just ended waits at 0 for the next step, yet it is running.
        const auto manager = FindManagerOf(b, managers);
        const bool managed = manager && manager->ManagerUnlocked;
        // The negated comparison also treats a NaN timer as not running.
        if (!(b.TimerCurrent > 0.0f) && !(managed && b.BusinessCount > 0)) continue;
        if (!(b.TimerInSeconds > 0.0f) || !std::isfinite(b.TimerInSeconds)) {
            engine::Debug::LogWarning("Idle earnings: business {} has a cycle of {} s; left as it is", b.Id,
                                      b.TimerInSeconds);
            continue;
        }
        // With a 10 s cycle at 4 s, 5 s away only moves the timer to 9, while 6 s ends the cycle.
        // Without an unlocked manager the business then stops with one profit to collect, however
        // long the absence.
        if (static_cast<double>(b.TimerInSeconds) <= static_cast<double>(b.TimerCurrent) + idleSeconds) {
            if (!managed) {
                b.CollectProfit = true;
                b.TimerCurrent = 0.0f;
                continue;
            }
            // Pay is proportional, not rounded to whole cycles: 25 s away on a 10 s cycle earns
            // 2.5 cycles.
            total += b.BaseProfit * b.BusinessCount * b.ProfitMultiplier *
                     static_cast<double>(b.CostMultiplier) *
                     (idleSeconds / static_cast<double>(b.TimerInSeconds));
            const float left = b.TimerInSeconds - b.TimerCurrent;
            // A zero divisor would make fmod return NaN and spoil the timer.
            if (left > 0.0f) {
                b.TimerCurrent = static_cast<float>(static_cast<double>(b.TimerCurrent) +
                                                    std::fmod(idleSeconds, double{left}));
            } else {
                b.TimerCurrent = 0.0f;  // saved at or past its end: the next cycle starts afresh
            }
        } else {
            b.TimerCurrent = static_cast<float>(static_cast<double>(b.TimerCurrent) + idleSeconds);
        }
    }
    return total;
}

namespace {

// A remembered error that is not a number or out of any range counts as none.
double Sane(double seconds) {
    // A value above kLongestClockStep is cut down to it, not dropped.
    return std::isfinite(seconds) && seconds > 0.0 ? std::min(seconds, kLongestClockStep) : 0.0;
}

}  // namespace

TimeAway CountTimeAway(const ClockReadings& away, double clockSetBackSeconds, double clockAheadSeconds) {
    // The date's known error: ahead above 0, behind below.
    double error = Sane(clockAheadSeconds) - Sane(clockSetBackSeconds);
    const double date = away.DateSeconds;
    TimeAway out;
    if (away.BootSeconds && std::isfinite(*away.BootSeconds) && *away.BootSeconds >= 0.0) {
        out.OnTheBootClock = true;
        out.PaidSeconds = *away.BootSeconds;
        if (std::isfinite(date)) {
            // If the date moved 3700 s but the boot clock 100 s, 100 s are paid and 3600 s are
            // remembered as running ahead. A later date reading of -3600 s cancels that to zero.
            const double moved = date - out.PaidSeconds;
            if (std::fabs(moved) >= 1.0) {
                engine::Debug::LogWarning(
                    "Idle earnings: the date moved {:+.0f} s more than the boot clock since the save; "
                    "{:.1f} s paid, as the boot clock counts",
                    moved, out.PaidSeconds);
            }
            error += moved;
        }
    } else if (!std::isfinite(date)) {
        engine::Debug::LogWarning("Idle earnings: the time away ({}) is not a number; nothing paid", date);
    } else if (date < 0.0) {
        error += date;
        engine::Debug::LogWarning(
            "Idle earnings: the clock is {:.0f} s behind the last save; nothing paid, and that step is "
            "remembered",
            -date);
    } else if (error < 0.0) {
        // After a step back of 3600 s, 1000 s away pays nothing and leaves 2600 s to run off; 5000
        // s away would pay 1400 and clear the debt.
        out.PaidSeconds = std::max(0.0, date + error);
        engine::Debug::Log("Idle earnings: {:.0f} s of the {:.0f} s away run off a clock set back before",
                           std::min(-error, date), date);
        error = std::min(0.0, error + date);
    } else {
        out.PaidSeconds = date;
    }
    // Keeps the stored error within the range Sane accepts; at most one of the two results is
    // above zero.
    error = std::clamp(error, -kLongestClockStep, kLongestClockStep);
    out.ClockSetBackSeconds = error < 0.0 ? -error : 0.0;
    out.ClockAheadSeconds = error > 0.0 ? error : 0.0;
    return out;
}

std::optional<double> BootSecondsSince(const GameDataModel& saved,
                                       const std::optional<engine::BootTime>& now) {
    // Boot clocks restart with each boot, so readings are comparable only under the same id.
    if (!now || !saved.BootId || saved.BootId->empty() || *saved.BootId != now->Id) return std::nullopt;
    const double seconds = now->Seconds - saved.BootSeconds;
    // The same boot cannot run backwards; a save that says so is not trusted for it.
    if (!std::isfinite(seconds) || seconds < 0.0) return std::nullopt;
    return seconds;
}

// Cursor i walks the saved records and p the scene entries. With three records and a gone middle
// entry that owns its record, record 0 goes to entry 0, record 1 is kept, and record 2 goes to
// position 1.
PositionalRestoreReport RestoreByPosition(std::size_t savedCount, const PositionalRestore& scene,
                                          std::string_view what) {
    PositionalRestoreReport report;
    std::size_t p = 0;
    std::size_t i = 0;
    while (i < savedCount) {
        if (p >= scene.SceneCount()) {
            report.Beyond = savedCount - i;
            engine::Debug::LogWarning(
                "Load: the save holds {} {} but the scene has only {}; "
                "the last {} are kept for a later save",
                savedCount, what, p, report.Beyond);
            if (scene.Keep)
                for (; i < savedCount; ++i) scene.Keep(i);
            break;
        }
        if (!scene.IsAlive(p)) {
            // A record written while the entry was already gone belongs to the next one.
            const bool owned = !scene.OwnsGoneSlot || scene.OwnsGoneSlot(i, p);
            // Ownership is asked before this call because p names a different entry afterwards.
            // The loop counts on the removal closing the gap, so p stays put.
            scene.RemoveAt(p);
            ++report.Removed;
            if (owned) {
                ++report.KeptForGone;
                if (scene.Keep) scene.Keep(i);
                ++i;
            }
            continue;
        }
        scene.CopyInto(i, p);
        ++report.Restored;
        ++p;
        ++i;
    }
    // Scene entries from here on had no saved record and were neither changed nor checked for
    // being alive.
    report.EndPosition = p;
    if (report.Removed > 0) {
        engine::Debug::Log("Load: {} missing {} removed from the scene list", report.Removed, what);
    }
    return report;
}

}  // namespace game
