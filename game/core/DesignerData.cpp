#include "game/core/DesignerData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"

namespace game {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxBusinesses = 16;

// Thrown while checking; caught once at the top and turned into the result.
struct Refusal {
    std::string Field;
    std::string Reason;
};

std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a flag";
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "a number";
    }
}

// One JSON object being read, with the path that names it in errors.
class Fields {
public:
    Fields(const json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!_object.is_object())
            throw Refusal{_path, fmt::format("must be an object, not {}", Describe(object))};
    }

    const std::string& Path() const { return _path; }
    std::string FieldPath(std::string_view name) const {
        return _path.empty() ? std::string(name) : fmt::format("{}.{}", _path, name);
    }

    const json* Find(std::string_view name) const {
        auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }

    const json& Require(std::string_view name) const {
        const json* v = Find(name);
        if (v == nullptr) throw Refusal{FieldPath(name), "is missing"};
        return *v;
    }

    int32_t Int(std::string_view name, std::optional<int32_t> fallback = std::nullopt) const {
        const json* v = fallback ? Find(name) : &Require(name);
        if (v == nullptr) return *fallback;
        if (!v->is_number_integer()) {
            throw Refusal{FieldPath(name), fmt::format("must be a whole number, not {}", Describe(*v))};
        }
        const bool fits = v->is_number_unsigned()
                              ? v->get<uint64_t>() <= uint64_t{INT32_MAX}
                              : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX;
        if (!fits) throw Refusal{FieldPath(name), fmt::format("is out of range ({})", v->dump())};
        return static_cast<int32_t>(v->get<int64_t>());
    }

    double Double(std::string_view name) const {
        const json& v = Require(name);
        if (!v.is_number())
            throw Refusal{FieldPath(name), fmt::format("must be a number, not {}", Describe(v))};
        const double d = v.get<double>();
        if (!std::isfinite(d)) throw Refusal{FieldPath(name), "must be a finite number"};
        return d;
    }

    float Float(std::string_view name, std::optional<float> fallback = std::nullopt) const {
        if (fallback && Find(name) == nullptr) return *fallback;
        const double d = Double(name);
        if (std::fabs(d) > double{FLT_MAX})
            throw Refusal{FieldPath(name), fmt::format("is too large ({})", d)};
        return static_cast<float>(d);
    }

    bool Bool(std::string_view name, bool fallback) const {
        const json* v = Find(name);
        if (v == nullptr) return fallback;
        if (!v->is_boolean())
            throw Refusal{FieldPath(name), fmt::format("must be true or false, not {}", Describe(*v))};
        return v->get<bool>();
    }

    std::string Text(std::string_view name, bool mayBeEmpty = false) const {
        const json& v = Require(name);
        if (!v.is_string())
            throw Refusal{FieldPath(name), fmt::format("must be a text, not {}", Describe(v))};
        std::string s = v.get<std::string>();
        if (s.empty() && !mayBeEmpty) throw Refusal{FieldPath(name), "must not be empty"};
        return s;
    }

    std::optional<std::string> OptionalText(std::string_view name) const {
        if (Find(name) == nullptr) return std::nullopt;
        return Text(name, true);
    }

    // Refuses a member that is none of `known`: a misspelt optional field would otherwise be read
    // as its default without a word.
    void OnlyThese(std::initializer_list<std::string_view> known) const {
        for (auto it = _object.begin(); it != _object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                throw Refusal{FieldPath(it.key()), "is not a field of this record"};
        }
    }

    const json& List(std::string_view name) const {
        const json& v = Require(name);
        if (!v.is_array()) throw Refusal{FieldPath(name), fmt::format("must be a list, not {}", Describe(v))};
        return v;
    }

private:
    const json& _object;
    std::string _path;
};

template <class T>
void AtLeast(const Fields& f, std::string_view name, T value, T low) {
    if (value < low) throw Refusal{f.FieldPath(name), fmt::format("must be at least {} (is {})", low, value)};
}

template <class T>
void Above(const Fields& f, std::string_view name, T value, T low) {
    if (!(value > low)) throw Refusal{f.FieldPath(name), fmt::format("must be above {} (is {})", low, value)};
}

BusinessModel ReadBusiness(const Fields& f) {
    f.OnlyThese({"Id", "Name", "BusinessCount", "BaseCost", "BaseProfit", "ProfitMultiplier", "ManagerID",
                 "UpgradeUnlocked", "TimerInSeconds", "TimerCurrent", "CostMultiplier", "TimerDivision",
                 "CollectProfit"});
    BusinessModel b;
    b.Id = f.Int("Id");
    b.Name = f.Text("Name");
    b.BusinessCount = f.Int("BusinessCount", 0);
    AtLeast(f, "BusinessCount", b.BusinessCount, 0);
    b.BaseCost = f.Double("BaseCost");
    AtLeast(f, "BaseCost", b.BaseCost, 0.0);
    b.BaseProfit = f.Double("BaseProfit");
    AtLeast(f, "BaseProfit", b.BaseProfit, 0.0);
    b.ProfitMultiplier = f.Double("ProfitMultiplier");
    AtLeast(f, "ProfitMultiplier", b.ProfitMultiplier, 0.0);
    b.ManagerID = f.Int("ManagerID");
    b.UpgradeUnlocked = f.Bool("UpgradeUnlocked", false);
    b.TimerInSeconds = f.Float("TimerInSeconds");
    Above(f, "TimerInSeconds", b.TimerInSeconds, 0.0f);
    b.TimerCurrent = f.Float("TimerCurrent", 0.0f);
    AtLeast(f, "TimerCurrent", b.TimerCurrent, 0.0f);
    if (b.TimerCurrent >= b.TimerInSeconds) {
        throw Refusal{f.FieldPath("TimerCurrent"),
                      fmt::format("must be below TimerInSeconds ({} is not below {})", b.TimerCurrent,
                                  b.TimerInSeconds)};
    }
    // The price of a store grows by this factor per store owned; below 1 it would shrink.
    b.CostMultiplier = f.Float("CostMultiplier");
    AtLeast(f, "CostMultiplier", b.CostMultiplier, 1.0f);
    b.TimerDivision = f.Int("TimerDivision");
    AtLeast(f, "TimerDivision", b.TimerDivision, 0);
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
    AtLeast(f, "price", step.price, 0.0);
    step.multiplier = f.Float("multiplier");
    Above(f, "multiplier", step.multiplier, 0.0f);
    return step;
}

ManagerDesign ReadManager(const Fields& f) {
    f.OnlyThese({"ManagerID", "BusinessId", "ManagerName", "_upgrades", "ProfitMultiplier", "ManagerUnlocked",
                 "ManagerUpgradeLevel"});
    ManagerDesign m;
    m.Info.ManagerID = f.Int("ManagerID");
    m.Info.BusinessId = f.Int("BusinessId");
    m.Info.ManagerName = f.Text("ManagerName");
    const json& steps = f.List("_upgrades");
    if (steps.size() < 4) {
        throw Refusal{
            f.FieldPath("_upgrades"),
            fmt::format("must hold at least 4 steps (hire and three levels), not {}", steps.size())};
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        m._upgrades.push_back(ReadPriceStep(Fields(steps[i], fmt::format("{}._upgrades[{}]", f.Path(), i))));
    }
    // The row rewrites the factor from the price list anyway; start from the hire step's.
    m.Info.ProfitMultiplier = f.Float("ProfitMultiplier", m._upgrades[0].multiplier);
    AtLeast(f, "ProfitMultiplier", m.Info.ProfitMultiplier, 0.0f);
    m.Info.ManagerUnlocked = f.Bool("ManagerUnlocked", false);
    m.Info.ManagerUpgradeLevel = f.Int("ManagerUpgradeLevel", 0);
    AtLeast(f, "ManagerUpgradeLevel", m.Info.ManagerUpgradeLevel, 0);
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
    AtLeast(f, "Cost", u.Cost, 0.0);
    u.Unlocked = f.Bool("Unlocked", false);
    u.ImageName = f.OptionalText("ImageName");
    return u;
}

// Reads each element of a top-level list and refuses a repeated identifier.
template <class T, class ReadFn, class IdFn>
std::vector<T> ReadList(const Fields& root, std::string_view name, std::string_view idField, ReadFn read,
                        IdFn id) {
    const json& list = root.List(name);
    std::vector<T> out;
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Fields f(list[i], fmt::format("{}[{}]", name, i));
        out.push_back(read(f));
        if (!seen.insert(id(out.back())).second) {
            throw Refusal{f.FieldPath(idField), fmt::format("repeats the identifier {}", id(out.back()))};
        }
    }
    return out;
}

DesignerData Read(const json& doc) {
    const Fields root(doc, "");
    DesignerData data;
    data.Businesses = ReadList<BusinessModel>(root, "businesses", "Id", ReadBusiness,
                                              [](const BusinessModel& b) { return b.Id; });
    data.Managers = ReadList<ManagerDesign>(root, "managers", "ManagerID", ReadManager,
                                            [](const ManagerDesign& m) { return m.Info.ManagerID; });
    data.Upgrades = ReadList<UpgradeModel>(root, "upgrades", "UpgradeId", ReadUpgrade,
                                           [](const UpgradeModel& u) { return u.UpgradeId; });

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
    return data;
}

DesignerDataResult Refused(std::string_view file, std::string field, std::string reason) {
    DesignerDataResult r;
    r.Error = {std::string(file), std::move(field), std::move(reason)};
    return r;
}

}  // namespace

std::string DesignerDataError::Message() const {
    if (Field.empty()) return fmt::format("{}: {}", File, Reason);
    return fmt::format("{}: {}: {}", File, Field, Reason);
}

DesignerDataResult ParseDesignerData(std::string_view text, std::string_view fileName) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return Refused(fileName, "", fmt::format("is not valid JSON ({})", e.what()));
    }
    try {
        DesignerDataResult r;
        r.Data = Read(doc);
        return r;
    } catch (const Refusal& refusal) {
        return Refused(fileName, refusal.Field, refusal.Reason);
    }
}

DesignerDataResult LoadDesignerData(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    DesignerDataResult result;
    if (!in) {
        result = Refused(file.string(), "", "cannot be opened");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        result = ParseDesignerData(text.str(), file.string());
    }
    if (!result.Ok())
        engine::Debug::LogError(fmt::format("Designer data refused: {}", result.Error.Message()));
    return result;
}

}  // namespace game
