/*
 * Turns the designer's document into a checked DesignerData, or into an error that names the field
 * and the reason. Both public readers hand DataReader a callback that runs Read on the top-level
 * object. Read fills the lists through ReadList and the per-row readers, then the optional parts,
 * and last checks the references between the lists, which needs all of them loaded. A bad value is
 * thrown as a Refusal or reported through Fields, and no half-read data is handed out. Only the
 * file loader logs a refusal and keeps it, behind a mutex, for LastDesignerDataRefusal.
 */
#include "game/core/DesignerData.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "game/core/RecordFields.h"

namespace game {

namespace {

// Equals GameConstants::kNumberedTexts, the count of numbered name keys, so the two have to change
// together.
constexpr std::size_t kMaxBusinesses = 16;

using Fields = DataFields;
using Refusal = DataRefusal;

// "at least 0", "above 0", "at least 1 and at most 1000000".
template <class T>
std::string DesignRange(const Limits<T>& l) {
    std::string low;
    if (l.hasLow) low = fmt::format("{} {}", l.lowOpen ? "above" : "at least", l.low);
    if (!l.hasHigh) return low;
    // The upper limit itself is allowed: a high of 16 alone gives "at most 16", and with a low of
    // 1 "at least 1 and at most 16".
    return low.empty() ? fmt::format("at most {}", l.high) : fmt::format("{} and at most {}", low, l.high);
}

template <class R, class T>
std::string_view NameOf(T R::*member) {
    return FieldAt(member).name;
}

// Reads one described field into `record` from the designer's object, within the designer's
// range; a field the designer may leave out keeps the record's value when it is absent.
template <class R, class F>
void ReadField(const Fields& f, R& record, const F& field) {
    using T = typename F::Type;
    // A reference into the record: a number is stored before its range is checked, so a refused
    // record may already hold the bad value and must not be used.
    auto& value = record.*field.member;
    const bool optional = field.designed == Designed::Optional;
    if (optional && !f.Has(field.name)) return;
    if constexpr (std::is_same_v<T, bool>) {
        value = f.Bool(field.name, value);
    } else if constexpr (std::is_enum_v<T>) {
        const std::string name = f.Text(field.name);
        std::string known;
        // The position of a name is the enumerator's value: a match at names[1] stores
        // static_cast<T>(1). The names must therefore stand in the enum's order, counted from 0.
        // The match is exact, including case.
        for (std::size_t i = 0; i < field.names.size(); ++i) {
            if (field.names[i] == name) {
                value = static_cast<T>(i);
                return;
            }
            known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", field.names[i]);
        }
        f.Refuse(field.name, fmt::format("must be one of {} (is \"{}\")", known, name));
    } else if constexpr (kIsText<T>) {
        std::string text = f.Text(field.name, field.mayBeEmpty);
        // Counts bytes, not characters, so accented or Asian letters in UTF-8 use up the limit
        // faster. A text of exactly maxBytes passes.
        if (text.size() > field.maxBytes)
            f.Refuse(field.name,
                     fmt::format("must be at most {} bytes long (is {})", field.maxBytes, text.size()));
        value = std::move(text);
    } else if constexpr (kIsNumber<T>) {
        if constexpr (std::is_same_v<T, int32_t>)
            value = f.Int(field.name);
        else if constexpr (std::is_same_v<T, float>)
            value = f.Float(field.name);
        else
            value = f.Double(field.name);
        if (!field.design.Holds(value))
            f.Refuse(field.name, fmt::format("must be {} (is {})", DesignRange(field.design), value));
        if constexpr (std::is_floating_point_v<T>) {
            // Compares with what the record holds now, so the field at endedBy has to be described
            // earlier than this one; otherwise its default is what counts. Equal values are
            // refused, and the negated form also refuses NaN, for which every "<" is false.
            if (field.endedBy != nullptr && !(value < record.*field.endedBy)) {
                f.Refuse(field.name, fmt::format("must be below {} ({} is not below {})",
                                                 NameOf(field.endedBy), value, record.*field.endedBy));
            }
        }
    }
}

// The field of R at `member`, read as its description says.
template <class R, class T>
void Read(const Fields& f, R& record, T R::*member) {
    ReadField(f, record, FieldAt(member));
}

// Reads every field the designer sets (not those read by hand), in the order of the description,
// and refuses a member that is neither one of them nor one of `extra`.
template <class R>
void ReadDescribed(const Fields& f, R& record, std::initializer_list<std::string_view> extra = {}) {
    std::vector<std::string_view> known(extra);
    ForEachField<R>([&](const auto& field) {
        // Fields that the caller reads by hand are accepted here but not read below, so the caller
        // must read them itself or they keep their defaults.
        if (field.designed != Designed::No) known.push_back(field.name);
    });
    // Runs before any value is read, so a misspelt optional field is refused instead of quietly
    // leaving its default in place.
    f.OnlyThese(known);
    ForEachField<R>([&](const auto& field) {
        if (field.designed == Designed::Required || field.designed == Designed::Optional)
            ReadField(f, record, field);
    });
}

BusinessModel ReadBusiness(const Fields& f) {
    BusinessModel b;
    // "Icon" is only let through here; BusinessModel has no place for it, and Read collects it in
    // a pass of its own.
    ReadDescribed(f, b, {"Icon"});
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
    // A price of 0 is allowed, so a step can be free, but the multiplier must be above 0.
    f.AtLeast("price", step.price, 0.0);
    step.multiplier = f.Float("multiplier");
    f.Above("multiplier", step.multiplier, 0.0f);
    return step;
}

ManagerDesign ReadManager(const Fields& f) {
    ManagerDesign m;
    const std::vector<Fields> steps = f.Objects("_upgrades");
    // Checked before the steps are read, because the code below takes _upgrades[0] without looking
    // at the size.
    if (steps.size() < kFewestPriceSteps || steps.size() > kMostPriceSteps) {
        throw Refusal{
            f.FieldPath("_upgrades"),
            fmt::format("must hold at least {} steps (hire and three levels) and at most {}, not {}",
                        kFewestPriceSteps, kMostPriceSteps, steps.size())};
    }
    for (const Fields& step : steps) m._upgrades.push_back(ReadPriceStep(step));
    // The row rewrites the factor from the price list anyway; start from the hire step's.
    m.Info.ProfitMultiplier = m._upgrades[0].multiplier;
    ReadDescribed(f, m.Info, {"_upgrades", "Portrait"});
    m.Portrait = f.PictureName("Portrait");
    // The level is an index into the price list: with four steps, 0 to 3 pass and 4 is refused. A
    // negative level becomes a huge number in the cast and is refused as well.
    if (static_cast<std::size_t>(m.Info.ManagerUpgradeLevel) >= m._upgrades.size()) {
        throw Refusal{f.FieldPath("ManagerUpgradeLevel"),
                      fmt::format("must be below the number of steps ({})", m._upgrades.size())};
    }
    return m;
}

UpgradeModel ReadUpgrade(const Fields& f) {
    UpgradeModel u;
    ReadDescribed(f, u);
    return u;
}

AchievementModel ReadAchievement(const Fields& f) {
    AchievementModel a;
    // Lets both goals and both rewards through as known names, which is why the unfitting one of
    // each pair has to be refused by hand below.
    ReadDescribed(f, a);
    using A = AchievementModel;
    // Must come before the goal, since it decides which of the two goal fields is read. The other
    // one keeps the record's default.
    Read(f, a, &A::Type);
    // Each row sets the one goal its type reads; a second goal would be a designer's slip.
    if (a.Type == AchievmentType::ProfitEarned) {
        if (f.Has("Quantity"))
            throw Refusal{f.FieldPath("Quantity"), "is not read by a ProfitEarned row (set AmountEarned)"};
        Read(f, a, &A::AmountEarned);
    } else {
        if (f.Has("AmountEarned"))
            throw Refusal{f.FieldPath("AmountEarned"), "is read only by a ProfitEarned row (set Quantity)"};
        Read(f, a, &A::Quantity);
    }
    Read(f, a, &A::RType);
    // The same choice for the reward: Gems reads GemsReward, and any other type reads CashReward.
    if (a.RType == RewardType::Gems) {
        if (f.Has("CashReward"))
            throw Refusal{f.FieldPath("CashReward"), "is not paid by a Gems row (set GemsReward)"};
        Read(f, a, &A::GemsReward);
    } else {
        if (f.Has("GemsReward"))
            throw Refusal{f.FieldPath("GemsReward"), "is not paid by a Cash row (set CashReward)"};
        Read(f, a, &A::CashReward);
    }
    return a;
}

// Both ends are allowed: for 1 to 1000, 1000 passes and 1000.5 is refused. T is deduced from the
// value and both limits, so all three need the same type, hence the "f" on the float limits.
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
    // Supplies the fallbacks, so the defaults are written only in the header. A fallback passes
    // through Within too, so a changed default has to stay inside its range. _landNumber alone is
    // read without one.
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
    // Holds the fallbacks, as in ReadMoneyTree.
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
        // The row is built first because its identifier is taken from the finished record. With
        // the identifiers 1, 2, 1 the third row is refused, and the path in the error points at
        // that later row.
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
    // A second pass over the same list in the same order, so BusinessIcons[i] belongs to
    // Businesses[i].
    for (const Fields& f : root.Objects("businesses")) data.BusinessIcons.push_back(f.PictureName("Icon"));
    data.Managers = ReadList<ManagerDesign>(root, "managers", "ManagerID", ReadManager,
                                            [](const ManagerDesign& m) { return m.Info.ManagerID; });
    data.Upgrades = ReadList<UpgradeModel>(root, "upgrades", "UpgradeId", ReadUpgrade,
                                           [](const UpgradeModel& u) { return u.UpgradeId; });
    data.Achievements = ReadList<AchievementModel>(root, "achievements", "AchievementID", ReadAchievement,
                                                   [](const AchievementModel& a) { return a.AchievementID; });
    if (root.Has("moneyTree")) data.MoneyTree = ReadMoneyTree(root.Object("moneyTree"));
    // Runs before the checks between the lists, so a registered reader may be called for a
    // document that is refused afterwards.
    ReadDesignerSections(root, data.Sections);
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
        // On a repeat, emplace keeps the first entry and returns it, so the message can name the
        // manager already there; operator[] would overwrite it.
        if (auto [it, fresh] = managerOfBusiness.emplace(m.BusinessId, m.ManagerID); !fresh) {
            throw Refusal{field,
                          fmt::format("business {} already has a manager ({})", m.BusinessId, it->second)};
        }
        // Cannot collide, because ReadList has already refused a repeated ManagerID.
        businessOfManager.emplace(m.ManagerID, m.BusinessId);
    }
    for (std::size_t i = 0; i < data.Businesses.size(); ++i) {
        const BusinessModel& b = data.Businesses[i];
        const std::string field = fmt::format("businesses[{}].ManagerID", i);
        const auto it = businessOfManager.find(b.ManagerID);
        if (it == businessOfManager.end())
            throw Refusal{field, fmt::format("names no manager ({})", b.ManagerID)};
        // Business 1 naming manager 7 is refused when manager 7 has BusinessId 2. Together with
        // the loop above this pairs the lists one to one, so they end up equally long.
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
        // Asking for all of them is allowed: with 5 businesses, 5 passes and 6 is refused. A
        // negative count turns huge in the cast and is refused too.
        if (static_cast<std::size_t>(a.Quantity) > most) {
            throw Refusal{fmt::format("achievements[{}].Quantity", i),
                          fmt::format("asks for {} but the game has only {}", a.Quantity, most)};
        }
    }
    return data;
}

// A static inside a function is created on first use, so a call made during another file's static
// initialisation still finds it ready.
std::mutex& RefusalMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared value, so callers hold RefusalMutex for as long as they use
// it.
std::optional<DataError>& LastRefusal() {
    static std::optional<DataError> refusal;
    return refusal;
}

// Fills exactly one side of the result: with an error, Data stays empty and Ok() is false, and
// whatever `data` holds is dropped.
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
    // `data` is assigned only once Read has returned, so a throw on the way leaves it at its
    // defaults. Nothing is logged or remembered here, so checking a text does not disturb the
    // refusal kept from the last file.
    auto error = DataReader::ReadText(text, fileName, [&](const Fields& root) { data = Read(root); });
    return Outcome(std::move(error), std::move(data));
}

DesignerDataResult LoadDesignerData(const std::filesystem::path& file) {
    DesignerData data;
    auto error = DataReader::ReadFile(file, [&](const Fields& root) { data = Read(root); });
    if (error) engine::Debug::LogError("Designer data refused: {}", error->Message());
    {
        std::lock_guard lock(RefusalMutex());
        // Assigned on success too, when the empty error clears an earlier refusal. It is a copy
        // and has to be made before Outcome moves the error away.
        LastRefusal() = error;
    }
    return Outcome(std::move(error), std::move(data));
}

std::optional<DesignerDataError> LastDesignerDataRefusal() {
    std::lock_guard lock(RefusalMutex());
    // The copy is made while the lock is still held, so the caller can use it without locking.
    return LastRefusal();
}

void ClearDesignerDataRefusal() {
    std::lock_guard lock(RefusalMutex());
    LastRefusal().reset();
}

}  // namespace game
