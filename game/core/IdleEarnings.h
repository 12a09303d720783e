#pragma once
// What the businesses earned while the game was not running, and how their cycles moved on.
// Pure functions over the restored records; the persistence component calls them on every load.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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

// The time away to pay for, from the clock's difference between the save and now and what the
// save remembers of a clock set back. A clock set back pays nothing and remembers the step, so
// that putting the clock right again does not pay the same hours twice; later absences run the
// step off before they are paid. The step remembered is at most MaxClockSetBackSeconds: a clock
// that was ahead by mistake (its time already paid) and is then corrected costs the player at
// most that much of idle earnings.
struct TimeAway {
    double PaidSeconds = 0.0;          // what the businesses earn for
    double ClockSetBackSeconds = 0.0;  // what is left to run off, for the next save
};

inline constexpr double MaxClockSetBackSeconds = 24 * 3600.0;

TimeAway CountTimeAway(double clockSeconds, double clockSetBackSeconds);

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
