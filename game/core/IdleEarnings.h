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

// The first manager record that runs `business`, or null.
std::shared_ptr<ManagerModel> FindManagerOf(const BusinessModel& business,
                                            const std::vector<std::shared_ptr<ManagerModel>>& managers);

// Restores a saved list into the scene by position. The saved records are walked in order with a
// scene position p from 0: when the scene entry at p is missing (destroyed), it is removed and the
// saved record that would have gone to it is dropped, and the next saved record meets the same p;
// otherwise the saved record is copied into the entry at p and p moves on. Saved records beyond the
// scene's list are ignored (and logged); scene entries beyond the saved list keep their values.
struct PositionalRestore {
    std::function<std::size_t()> SceneCount;
    std::function<bool(std::size_t p)> IsAlive;
    std::function<void(std::size_t p)> RemoveAt;
    std::function<void(std::size_t savedIndex, std::size_t p)> CopyInto;
};

struct PositionalRestoreReport {
    std::size_t Restored = 0;  // saved records copied into the scene
    std::size_t Removed = 0;   // missing scene entries removed (each took one saved record with it)
    std::size_t Ignored = 0;   // saved records beyond the end of the scene's list
};

// `what` names the list in the log ("businesses").
PositionalRestoreReport RestoreByPosition(std::size_t savedCount, const PositionalRestore& scene,
                                          std::string_view what);

// Copies the values of a saved record into a scene record (all fields of each kind).
void CopyBusinessValues(const BusinessModel& saved, BusinessModel& into);
void CopyManagerValues(const ManagerModel& saved, ManagerModel& into);
// Only the two flags an achievement keeps in the save; the rest stays the designer's.
void CopyAchievementFlags(const AchievementModel& saved, AchievementModel& into);

}  // namespace game
