#include "game/core/DesignerData.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace game {

namespace {

constexpr std::size_t kMaxBusinesses = 16;

using Fields = DataFields;
using Refusal = DataRefusal;

BusinessModel ReadBusiness(const Fields& f) {
    f.OnlyThese({"Id", "Name", "BusinessCount", "BaseCost", "BaseProfit", "ProfitMultiplier", "ManagerID",
                 "UpgradeUnlocked", "TimerInSeconds", "TimerCurrent", "CostMultiplier", "TimerDivision",
                 "CollectProfit", "Icon"});
    BusinessModel b;
    b.Id = f.Int("Id");
    b.Name = f.Text("Name");
    b.BusinessCount = f.Int("BusinessCount", 0);
    f.AtLeast("BusinessCount", b.BusinessCount, 0);
    b.BaseCost = f.Double("BaseCost");
    f.AtLeast("BaseCost", b.BaseCost, 0.0);
    b.BaseProfit = f.Double("BaseProfit");
    f.AtLeast("BaseProfit", b.BaseProfit, 0.0);
    b.ProfitMultiplier = f.Double("ProfitMultiplier");
    f.AtLeast("ProfitMultiplier", b.ProfitMultiplier, 0.0);
    b.ManagerID = f.Int("ManagerID");
    b.UpgradeUnlocked = f.Bool("UpgradeUnlocked", false);
    b.TimerInSeconds = f.Float("TimerInSeconds");
    f.Above("TimerInSeconds", b.TimerInSeconds, 0.0f);
    b.TimerCurrent = f.Float("TimerCurrent", 0.0f);
    f.AtLeast("TimerCurrent", b.TimerCurrent, 0.0f);
    if (b.TimerCurrent >= b.TimerInSeconds) {
        throw Refusal{f.FieldPath("TimerCurrent"),
                      fmt::format("must be below TimerInSeconds ({} is not below {})", b.TimerCurrent,
                                  b.TimerInSeconds)};
    }
    // The price of a store grows by this factor per store owned; below 1 it would shrink.
    b.CostMultiplier = f.Float("CostMultiplier");
    f.AtLeast("CostMultiplier", b.CostMultiplier, 1.0f);
    b.TimerDivision = f.Int("TimerDivision");
    f.AtLeast("TimerDivision", b.TimerDivision, 0);
    b.CollectProfit = f.Bool("CollectProfit", false);
    return b;
}

UpgradeManagers ReadPriceStep(const Fields& f) {
    f.OnlyThese({"_buy", "price", "multiplier"});
    UpgradeManagers step;
    const std::string buy = f.Text("_buy");
    if (buy == "Cash") {
        step._buy = _buyType::Cash;
    } else if (buy == "Gems") {
        step._buy = _buyType::Gems;
    } else {
        throw Refusal{f.FieldPath("_buy"), fmt::format("must be \"Cash\" or \"Gems\" (is \"{}\")", buy)};
    }
    step.price = f.Double("price");
    f.AtLeast("price", step.price, 0.0);
    step.multiplier = f.Float("multiplier");
    f.Above("multiplier", step.multiplier, 0.0f);
    return step;
}

ManagerDesign ReadManager(const Fields& f) {
    f.OnlyThese({"ManagerID", "BusinessId", "ManagerName", "_upgrades", "ProfitMultiplier", "ManagerUnlocked",
                 "ManagerUpgradeLevel", "Portrait"});
    ManagerDesign m;
    m.Info.ManagerID = f.Int("ManagerID");
    m.Info.BusinessId = f.Int("BusinessId");
    m.Info.ManagerName = f.Text("ManagerName");
    m.Portrait = f.PictureName("Portrait");
    const std::vector<Fields> steps = f.Objects("_upgrades");
    if (steps.size() < 4) {
        throw Refusal{
            f.FieldPath("_upgrades"),
            fmt::format("must hold at least 4 steps (hire and three levels), not {}", steps.size())};
    }
    for (const Fields& step : steps) m._upgrades.push_back(ReadPriceStep(step));
    // The row rewrites the factor from the price list anyway; start from the hire step's.
    m.Info.ProfitMultiplier = f.Float("ProfitMultiplier", m._upgrades[0].multiplier);
    f.AtLeast("ProfitMultiplier", m.Info.ProfitMultiplier, 0.0f);
    m.Info.ManagerUnlocked = f.Bool("ManagerUnlocked", false);
    m.Info.ManagerUpgradeLevel = f.Int("ManagerUpgradeLevel", 0);
    f.AtLeast("ManagerUpgradeLevel", m.Info.ManagerUpgradeLevel, 0);
    if (static_cast<std::size_t>(m.Info.ManagerUpgradeLevel) >= m._upgrades.size()) {
        throw Refusal{f.FieldPath("ManagerUpgradeLevel"),
                      fmt::format("must be below the number of steps ({})", m._upgrades.size())};
    }
    return m;
}

UpgradeModel ReadUpgrade(const Fields& f) {
    f.OnlyThese({"UpgradeId", "BusinessId", "Name", "Description", "Cost", "Unlocked", "ImageName"});
    UpgradeModel u;
    u.UpgradeId = f.Int("UpgradeId");
    u.BusinessId = f.Int("BusinessId");
    u.Name = f.Text("Name");
    u.Description = f.Text("Description", true);
    u.Cost = f.Double("Cost");
    f.AtLeast("Cost", u.Cost, 0.0);
    u.Unlocked = f.Bool("Unlocked", false);
    u.ImageName = f.OptionalText("ImageName");
    return u;
}

// The largest goal a counted row may set: far beyond weeks of play, and below any overflow.
constexpr int32_t kMaxQuantity = 1000000;

template <class Enum>
Enum ReadName(const Fields& f, std::string_view field,
              std::initializer_list<std::pair<std::string_view, Enum>> names) {
    const std::string name = f.Text(field);
    std::string known;
    for (const auto& [n, value] : names) {
        if (n == name) return value;
        known += known.empty() ? fmt::format("\"{}\"", n) : fmt::format(", \"{}\"", n);
    }
    throw Refusal{f.FieldPath(field), fmt::format("must be one of {} (is \"{}\")", known, name)};
}

AchievementModel ReadAchievement(const Fields& f) {
    f.OnlyThese({"AchievementID", "Type", "Quantity", "AmountEarned", "RType", "GemsReward", "CashReward"});
    AchievementModel a;
    a.AchievementID = f.Int("AchievementID");
    a.Type = ReadName<AchievmentType>(f, "Type",
                                      {{"BusinessUnlocked", AchievmentType::BusinessUnlocked},
                                       {"BusinessUpgrades", AchievmentType::BusinessUpgrades},
                                       {"ProfitEarned", AchievmentType::ProfitEarned},
                                       {"HireManagers", AchievmentType::HireManagers},
                                       {"TapRewardsUnlocked", AchievmentType::TapRewardsUnlocked}});
    // Each row sets the one goal its type reads; a second goal would be a designer's slip.
    if (a.Type == AchievmentType::ProfitEarned) {
        if (f.Has("Quantity"))
            throw Refusal{f.FieldPath("Quantity"), "is not read by a ProfitEarned row (set AmountEarned)"};
        a.AmountEarned = f.Double("AmountEarned");
        f.Above("AmountEarned", a.AmountEarned, 0.0);
    } else {
        if (f.Has("AmountEarned"))
            throw Refusal{f.FieldPath("AmountEarned"), "is read only by a ProfitEarned row (set Quantity)"};
        a.Quantity = f.Int("Quantity");
        f.AtLeast("Quantity", a.Quantity, 1);
        if (a.Quantity > kMaxQuantity)
            throw Refusal{f.FieldPath("Quantity"),
                          fmt::format("must be at most {} (is {})", kMaxQuantity, a.Quantity)};
    }
    a.RType = ReadName<RewardType>(f, "RType", {{"Gems", RewardType::Gems}, {"Cash", RewardType::Cash}});
    if (a.RType == RewardType::Gems) {
        if (f.Has("CashReward"))
            throw Refusal{f.FieldPath("CashReward"), "is not paid by a Gems row (set GemsReward)"};
        a.GemsReward = f.Int("GemsReward");
        f.AtLeast("GemsReward", a.GemsReward, 1);
        if (a.GemsReward > 10000)
            throw Refusal{f.FieldPath("GemsReward"),
                          fmt::format("must be at most 10000 (is {})", a.GemsReward)};
    } else {
        if (f.Has("GemsReward"))
            throw Refusal{f.FieldPath("GemsReward"), "is not paid by a Cash row (set CashReward)"};
        a.CashReward = f.Double("CashReward");
        f.Above("CashReward", a.CashReward, 0.0);
    }
    return a;
}

template <class T>
T Within(const Fields& f, std::string_view name, T value, T low, T high) {
    if (value < low || value > high)
        f.Refuse(name, fmt::format("must be from {} to {} (is {})", low, high, value));
    return value;
}

// The payout is worked out in single precision: the ranges keep every streak's sum exact.
MoneyTreeDesign ReadMoneyTree(const Fields& f) {
    f.OnlyThese(
        {"_landNumber", "_profitPower", "swaySeconds", "swayDegrees", "shakeSeconds", "shakeDegrees"});
    const MoneyTreeDesign d;
    MoneyTreeDesign t;
    t._landNumber = Within(f, "_landNumber", f.Int("_landNumber"), 0, 1'000'000);
    t._profitPower = Within(f, "_profitPower", f.Float("_profitPower", d._profitPower), 1.0f, 1000.0f);
    t.swaySeconds = Within(f, "swaySeconds", f.Float("swaySeconds", d.swaySeconds), 0.5f, 30.0f);
    t.swayDegrees = Within(f, "swayDegrees", f.Float("swayDegrees", d.swayDegrees), 0.0f, 15.0f);
    t.shakeSeconds = Within(f, "shakeSeconds", f.Float("shakeSeconds", d.shakeSeconds), 0.05f, 1.5f);
    t.shakeDegrees = Within(f, "shakeDegrees", f.Float("shakeDegrees", d.shakeDegrees), 0.0f, 30.0f);
    return t;
}

// At most a few minutes of play lost; never so often that the disk is busy with it.
SaveDesign ReadSaveDesign(const Fields& f) {
    f.OnlyThese({"autosaveSeconds", "saveSoonSeconds"});
    const SaveDesign d;
    SaveDesign s;
    s.autosaveSeconds =
        Within(f, "autosaveSeconds", f.Float("autosaveSeconds", d.autosaveSeconds), 5.0f, 300.0f);
    s.saveSoonSeconds =
        Within(f, "saveSoonSeconds", f.Float("saveSoonSeconds", d.saveSoonSeconds), 0.1f, 10.0f);
    return s;
}

// Reads each element of a top-level list and refuses a repeated identifier.
template <class T, class ReadFn, class IdFn>
std::vector<T> ReadList(const Fields& root, std::string_view name, std::string_view idField, ReadFn read,
                        IdFn id) {
    std::vector<T> out;
    std::set<int32_t> seen;
    for (const Fields& f : root.Objects(name)) {
        out.push_back(read(f));
        if (!seen.insert(id(out.back())).second) {
            throw Refusal{f.FieldPath(idField), fmt::format("repeats the identifier {}", id(out.back()))};
        }
    }
    return out;
}

DesignerData Read(const Fields& root) {
    DesignerData data;
    data.Businesses = ReadList<BusinessModel>(root, "businesses", "Id", ReadBusiness,
                                              [](const BusinessModel& b) { return b.Id; });
    for (const Fields& f : root.Objects("businesses")) data.BusinessIcons.push_back(f.PictureName("Icon"));
    data.Managers = ReadList<ManagerDesign>(root, "managers", "ManagerID", ReadManager,
                                            [](const ManagerDesign& m) { return m.Info.ManagerID; });
    data.Upgrades = ReadList<UpgradeModel>(root, "upgrades", "UpgradeId", ReadUpgrade,
                                           [](const UpgradeModel& u) { return u.UpgradeId; });
    data.Achievements = ReadList<AchievementModel>(root, "achievements", "AchievementID", ReadAchievement,
                                                   [](const AchievementModel& a) { return a.AchievementID; });
    if (root.Has("moneyTree")) data.MoneyTree = ReadMoneyTree(root.Object("moneyTree"));
    if (root.Has("creatures")) data.Creatures = ReadCreatureDesign(root.Object("creatures"));
    if (root.Has("effects")) data.Effects = ReadEffectsDesign(root.Object("effects"));
    if (root.Has("birds")) data.Birds = ReadBirdsDesign(root.Object("birds"));
    if (root.Has("save")) data.Save = ReadSaveDesign(root.Object("save"));

    // The column holds one to sixteen businesses: the remote hire prices and the business
    // names of the language files exist for sixteen.
    if (data.Businesses.empty()) throw Refusal{"businesses", "must hold at least one business"};
    if (data.Businesses.size() > kMaxBusinesses) {
        throw Refusal{"businesses", fmt::format("must hold at most {} businesses, not {}", kMaxBusinesses,
                                                data.Businesses.size())};
    }

    // The references between the lists must meet: each business has exactly one manager, found
    // both ways (the business's ManagerID and the manager's BusinessId), and at most one upgrade.
    std::set<int32_t> businessIds;
    for (const auto& b : data.Businesses) businessIds.insert(b.Id);
    std::map<int32_t, int32_t> managerOfBusiness;  // business Id -> ManagerID
    std::map<int32_t, int32_t> businessOfManager;  // ManagerID -> business Id
    for (std::size_t i = 0; i < data.Managers.size(); ++i) {
        const ManagerModel& m = data.Managers[i].Info;
        const std::string field = fmt::format("managers[{}].BusinessId", i);
        if (!businessIds.count(m.BusinessId))
            throw Refusal{field, fmt::format("names no business ({})", m.BusinessId)};
        if (auto [it, fresh] = managerOfBusiness.emplace(m.BusinessId, m.ManagerID); !fresh) {
            throw Refusal{field,
                          fmt::format("business {} already has a manager ({})", m.BusinessId, it->second)};
        }
        businessOfManager.emplace(m.ManagerID, m.BusinessId);
    }
    for (std::size_t i = 0; i < data.Businesses.size(); ++i) {
        const BusinessModel& b = data.Businesses[i];
        const std::string field = fmt::format("businesses[{}].ManagerID", i);
        const auto it = businessOfManager.find(b.ManagerID);
        if (it == businessOfManager.end())
            throw Refusal{field, fmt::format("names no manager ({})", b.ManagerID)};
        if (it->second != b.Id) {
            throw Refusal{field, fmt::format("names manager {}, who runs business {}, not this one ({})",
                                             b.ManagerID, it->second, b.Id)};
        }
    }
    std::set<int32_t> upgraded;
    for (std::size_t i = 0; i < data.Upgrades.size(); ++i) {
        const std::string field = fmt::format("upgrades[{}].BusinessId", i);
        const int32_t id = data.Upgrades[i].BusinessId;
        if (!businessIds.count(id)) throw Refusal{field, fmt::format("names no business ({})", id)};
        // The business finds its offer as the first one for it; a second would never be seen.
        if (!upgraded.insert(id).second)
            throw Refusal{field, fmt::format("business {} already has an upgrade", id)};
    }
    // A row that counts businesses or managers beyond the column's could never be reached.
    for (std::size_t i = 0; i < data.Achievements.size(); ++i) {
        const AchievementModel& a = data.Achievements[i];
        std::size_t most = 0;
        if (a.Type == AchievmentType::BusinessUnlocked)
            most = data.Businesses.size();
        else if (a.Type == AchievmentType::HireManagers)
            most = data.Managers.size();
        else
            continue;
        if (static_cast<std::size_t>(a.Quantity) > most) {
            throw Refusal{fmt::format("achievements[{}].Quantity", i),
                          fmt::format("asks for {} but the game has only {}", a.Quantity, most)};
        }
    }
    return data;
}

std::mutex& RefusalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<DataError>& LastRefusal() {
    static std::optional<DataError> refusal;
    return refusal;
}

DesignerDataResult Outcome(std::optional<DataError> error, DesignerData data) {
    DesignerDataResult r;
    if (error)
        r.Error = std::move(*error);
    else
        r.Data = std::move(data);
    return r;
}

}  // namespace

DesignerDataResult ParseDesignerData(std::string_view text, std::string_view fileName) {
    DesignerData data;
    auto error = DataReader::ReadText(text, fileName, [&](const Fields& root) { data = Read(root); });
    return Outcome(std::move(error), std::move(data));
}

DesignerDataResult LoadDesignerData(const std::filesystem::path& file) {
    DesignerData data;
    auto error = DataReader::ReadFile(file, [&](const Fields& root) { data = Read(root); });
    if (error) engine::Debug::LogError("Designer data refused: {}", error->Message());
    {
        std::lock_guard lock(RefusalMutex());
        LastRefusal() = error;
    }
    return Outcome(std::move(error), std::move(data));
}

std::optional<DesignerDataError> LastDesignerDataRefusal() {
    std::lock_guard lock(RefusalMutex());
    return LastRefusal();
}

void ClearDesignerDataRefusal() {
    std::lock_guard lock(RefusalMutex());
    LastRefusal().reset();
}

}  // namespace game
