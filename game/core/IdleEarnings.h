#pragma once
// What the businesses earned while the game was not running, and how their cycles moved on.
// Pure functions over the restored records; the persistence component calls them on every load.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/BootClock.h"
#include "game/core/GameRecords.h"

namespace game {

// Moves every business on by `idleSeconds` and returns the cash its hired manager earned:
// - a running cycle (TimerCurrent > 0) that did not end while away just goes on;
// - one that ended waits to be collected (no hired manager, or no manager record at all),
//   or, managed, pays BaseProfit x BusinessCount x ProfitMultiplier x CostMultiplier for every
//   cycle, fractions included, and keeps the remainder of its cycle;
// - a managed business with stores runs whatever its timer (at 0 a cycle has just ended);
// - any other business at the start of a cycle (locked, waiting, or at 0) earns nothing.
// A negative time away (the clock was set back) pays nothing and leaves every timer as saved.
// The manager of a business is the first record whose BusinessId is the business's Id.
double ApplyIdleEarnings(const std::vector<std::shared_ptr<BusinessModel>>& businesses,
                         const std::vector<std::shared_ptr<ManagerModel>>& managers, double idleSeconds);

// The time away to pay for, and what to remember of the device clock for the next time.
//
// Within one boot the time away is the boot clock's, which no change of the date and time
// moves: such a change pays and costs nothing, and only how far it moved the date is kept, as a
// known error of the date (behind: ClockSetBackSeconds; ahead: ClockAheadSeconds).
//
// Across a reboot only the date is left. A date behind the save pays nothing, and the step is
// remembered whole (it first takes back a known error ahead); later absences run the step off
// before they are paid, so a clock reset and put right pays nothing. A date ahead by mistake is
// paid, as nothing can tell; when it is put right the step back is remembered and run off.
struct TimeAway {
    double PaidSeconds = 0.0;          // what the businesses earn for
    double ClockSetBackSeconds = 0.0;  // the known error of the date, behind, for the next save
    double ClockAheadSeconds = 0.0;    // the same ahead
    bool OnTheBootClock = false;       // counted within one boot
};

struct ClockReadings {
    double DateSeconds = 0.0;           // now minus the save's time stamp, by the date
    std::optional<double> BootSeconds;  // the same on the boot clock, when still the save's boot
};

TimeAway CountTimeAway(const ClockReadings& away, double clockSetBackSeconds, double clockAheadSeconds);

// The boot clock's seconds since the save, when the save was written in this same boot.
std::optional<double> BootSecondsSince(const GameDataModel& saved,
                                       const std::optional<engine::BootTime>& now);

// The first manager record that runs `business`, or null.
std::shared_ptr<ManagerModel> FindManagerOf(const BusinessModel& business,
                                            const std::vector<std::shared_ptr<ManagerModel>>& managers);

// Restores a saved list into the scene by position. The saved records are walked in order with a
// scene position p from 0: when the scene entry at p is missing (destroyed), it is removed, the
// saved record that would have gone to it goes to Keep (unless OwnsGoneSlot says the save has no
// record for that entry: one written while it was already gone), and the next saved record meets
// the same p; otherwise the saved record is copied into the entry at p and p moves on. Saved
// records beyond the scene's list go to Keep too (and are logged), so that a save written back
// holds them unchanged; scene entries beyond the saved list keep their values.
struct PositionalRestore {
    std::function<std::size_t()> SceneCount;
    std::function<bool(std::size_t p)> IsAlive;
    std::function<void(std::size_t p)> RemoveAt;
    std::function<void(std::size_t savedIndex, std::size_t p)> CopyInto;
    // Optional: false when saved record savedIndex is not the gone entry p's own.
    std::function<bool(std::size_t savedIndex, std::size_t p)> OwnsGoneSlot = {};
    // Optional: a saved record no scene entry takes.
    std::function<void(std::size_t savedIndex)> Keep = {};
};

struct PositionalRestoreReport {
    std::size_t Restored = 0;     // saved records copied into the scene
    std::size_t Removed = 0;      // missing scene entries removed
    std::size_t KeptForGone = 0;  // saved records of removed entries
    std::size_t Beyond = 0;       // saved records beyond the end of the scene's list
    std::size_t EndPosition = 0;  // the first scene position no saved record reached
};

// `what` names the list in the log ("businesses").
PositionalRestoreReport RestoreByPosition(std::size_t savedCount, const PositionalRestore& scene,
                                          std::string_view what);

}  // namespace game
