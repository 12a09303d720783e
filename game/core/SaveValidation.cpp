#include "game/core/SaveValidation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace game {

namespace {


// Walks the records and keeps the first value out of range. Each check compares first and
// formats only on a refusal, so a good save costs a few comparisons per field.
class RangeCheck {
public:
    bool Failed() const { return _problem.has_value(); }
    std::string Problem() && { return _problem ? std::move(*_problem) : std::string(); }

    // The record being checked: "Businesses[3]", or "" for the root.
    void At(std::string_view list, std::size_t index) {
        _list = list;
        _index = index;
    }
    void AtRoot() { _list = {}; }

    template <class T>
    void Between(std::string_view field, T value, T low, T high) {
        if (!(value >= low && value <= high)) Refuse(field, value, fmt::format("{} to {}", low, high));
    }
    template <class T>
    void AtLeast(std::string_view field, T value, T low) {
        if (!(value >= low)) Refuse(field, value, fmt::format("at least {}", low));
    }
    // Money and factors: a finite number; NaN and the infinities fail every comparison below.
    template <class T>
    void FiniteAtLeast(std::string_view field, T value, T low) {
        if (!(std::isfinite(value) && value >= low)) Refuse(field, value, fmt::format("at least {}", low));
    }
    template <class T>
    void FiniteAbove(std::string_view field, T value, T low) {
        if (!(std::isfinite(value) && value > low)) Refuse(field, value, fmt::format("above {}", low));
    }
    template <class T>
    void AboveUpTo(std::string_view field, T value, T low, T high) {
        if (!(value > low && value <= high))
            Refuse(field, value, fmt::format("above {}, at most {}", low, high));
    }
    template <class T>
    void FiniteBetween(std::string_view field, T value, T low, T high) {
        if (!(std::isfinite(value) && value >= low && value <= high))
            Refuse(field, value, fmt::format("{} to {}", low, high));
    }

private:
    template <class T>
    void Refuse(std::string_view field, T value, std::string range) {
        if (_problem) return;
        const std::string where =
            _list.empty() ? std::string(field) : fmt::format("{}[{}].{}", _list, _index, field);
        _problem = fmt::format("{} is {} ({})", where, value, range);
    }

    std::string_view _list;
    std::size_t _index = 0;
    std::optional<std::string> _problem;
};

void CheckBusiness(RangeCheck& c, const BusinessModel& b) {
    c.Between("BusinessCount", b.BusinessCount, 0, kMostStores);
    c.FiniteAtLeast("BaseCost", b.BaseCost, 0.0);
    c.FiniteAtLeast("BaseProfit", b.BaseProfit, 0.0);
    // The designer may set a factor of 0 (a business that earns nothing); below it every
    // collection would take money away.
    c.FiniteAtLeast("ProfitMultiplier", b.ProfitMultiplier, 0.0);
    c.AboveUpTo("TimerInSeconds", b.TimerInSeconds, 0.0f, kLongestCycleSeconds);
    // A cycle never runs past its end: the step that reaches it starts the next one at 0, and the
    // time away can round a timer up to the float just above it, no further. It may be below 0
    // after a load with the clock set back (the cycle then simply lasts longer).
    if (std::isfinite(b.TimerInSeconds)) {
        const float end = std::nextafter(b.TimerInSeconds, std::numeric_limits<float>::infinity());
        c.FiniteBetween("TimerCurrent", b.TimerCurrent, 0.0f, end);
    }
    // At 0 every store would be free; a price can only grow with the stores owned.
    c.FiniteAbove("CostMultiplier", b.CostMultiplier, 0.0f);
    c.AtLeast("TimerDivision", b.TimerDivision, 0);
}

void CheckManager(RangeCheck& c, const ManagerModel& m) {
    c.FiniteAtLeast("ProfitMultiplier", m.ProfitMultiplier, 0.0f);
    c.Between("ManagerUpgradeLevel", m.ManagerUpgradeLevel, 0, kHighestManagerLevel);
}

void CheckAchievement(RangeCheck& c, const AchievementModel& a) {
    c.Between("Type", static_cast<int32_t>(a.Type), static_cast<int32_t>(AchievmentType::BusinessUnlocked),
              static_cast<int32_t>(AchievmentType::TapRewardsUnlocked));
    c.Between("RType", static_cast<int32_t>(a.RType), static_cast<int32_t>(RewardType::Gems),
              static_cast<int32_t>(RewardType::Cash));
    c.AtLeast("Quantity", a.Quantity, 0);
    c.FiniteAtLeast("AmountEarned", a.AmountEarned, 0.0);
    c.AtLeast("GemsReward", a.GemsReward, 0);
    c.FiniteAtLeast("CashReward", a.CashReward, 0.0);
}

void CheckUpgrade(RangeCheck& c, const UpgradeModel& u) {
    c.FiniteAtLeast("Cost", u.Cost, 0.0);
}

template <class T, class Fn>
void CheckList(RangeCheck& c, std::string_view name, const std::vector<std::shared_ptr<T>>& list, Fn check) {
    for (std::size_t i = 0; i < list.size() && !c.Failed(); ++i) {
        if (!list[i]) continue;  // the decoder refuses empty entries itself
        c.At(name, i);
        check(c, *list[i]);
    }
}

}  // namespace

std::string CheckSaveRanges(const GameDataModel& data) {
    RangeCheck c;
    c.AtRoot();
    c.FiniteAtLeast("CurrentBalance", data.CurrentBalance, 0.0);
    c.FiniteAtLeast("TotalBalance", data.TotalBalance, 0.0);
    c.AtLeast("TotalGems", data.TotalGems, 0);
    CheckList(c, "Businesses", data.Businesses, CheckBusiness);
    CheckList(c, "Managers", data.Managers, CheckManager);
    CheckList(c, "Achievements", data.Achievements, CheckAchievement);
    if (data.Upgrades) CheckList(c, "Upgrades", *data.Upgrades, CheckUpgrade);
    return std::move(c).Problem();
}

std::string CheckManagerLevels(const GameDataModel& data, std::span<const std::size_t> priceListLengths) {
    RangeCheck c;
    for (std::size_t i = 0; i < data.Managers.size() && i < priceListLengths.size() && !c.Failed(); ++i) {
        if (!data.Managers[i] || priceListLengths[i] == 0) continue;
        c.At("Managers", i);
        const auto highest = static_cast<int32_t>(std::min<std::size_t>(priceListLengths[i] - 1, INT32_MAX));
        c.Between("ManagerUpgradeLevel", data.Managers[i]->ManagerUpgradeLevel, 0, highest);
    }
    return std::move(c).Problem();
}

}  // namespace game
