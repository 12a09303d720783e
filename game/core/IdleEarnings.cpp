#include "game/core/IdleEarnings.h"

#include <algorithm>
#include <cmath>


#include "engine/Debug.h"

namespace game {

std::shared_ptr<ManagerModel> FindManagerOf(const BusinessModel& business,
                                            const std::vector<std::shared_ptr<ManagerModel>>& managers) {
    for (const auto& m : managers) {
        if (m && m->BusinessId == business.Id) return m;
    }
    return nullptr;
}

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
        if (!(b.TimerCurrent > 0.0f) && !(managed && b.BusinessCount > 0)) continue;
        if (!(b.TimerInSeconds > 0.0f) || !std::isfinite(b.TimerInSeconds)) {
            engine::Debug::LogWarning("Idle earnings: business {} has a cycle of {} s; left as it is", b.Id,
                                      b.TimerInSeconds);
            continue;
        }
        if (static_cast<double>(b.TimerInSeconds) <= static_cast<double>(b.TimerCurrent) + idleSeconds) {
            if (!managed) {
                b.CollectProfit = true;
                b.TimerCurrent = 0.0f;
                continue;
            }
            total += b.BaseProfit * b.BusinessCount * b.ProfitMultiplier *
                     static_cast<double>(b.CostMultiplier) *
                     (idleSeconds / static_cast<double>(b.TimerInSeconds));
            const float left = b.TimerInSeconds - b.TimerCurrent;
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

TimeAway CountTimeAway(double clockSeconds, double clockSetBackSeconds) {
    double step = clockSetBackSeconds;
    if (!std::isfinite(step) || step < 0.0) step = 0.0;
    step = std::min(step, MaxClockSetBackSeconds);
    if (!std::isfinite(clockSeconds)) {
        engine::Debug::LogWarning("Idle earnings: the time away ({}) is not a number; nothing paid",
                                  clockSeconds);
        return {0.0, step};
    }
    if (clockSeconds < 0.0) {
        const double remembered = std::min(step - clockSeconds, MaxClockSetBackSeconds);
        engine::Debug::LogWarning(
            "Idle earnings: the clock is {:.0f} s behind the last save; nothing paid, and "
            "{:.0f} s of the next time away count as already paid",
            -clockSeconds, remembered);
        return {0.0, remembered};
    }
    if (step > 0.0) {
        engine::Debug::Log(
            "Idle earnings: {:.0f} s of the {:.0f} s away were counted before "
            "the clock was set back",
            std::min(step, clockSeconds), clockSeconds);
    }
    return {std::max(0.0, clockSeconds - step), std::max(0.0, step - clockSeconds)};
}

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
    report.EndPosition = p;
    if (report.Removed > 0) {
        engine::Debug::Log("Load: {} missing {} removed from the scene list", report.Removed, what);
    }
    return report;
}

}  // namespace game
