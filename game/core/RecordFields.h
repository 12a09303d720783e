#pragma once
// The one description of the saved records: for each field its name, its type (the member's),
// the version of its kind that added it, the range a save may hold, the range the designer may
// set (never wider, leaving room for what play does to it), the longest text, whether the
// designer data sets it, and whether a load copies it back into the scene's record.
//
// The save codec, the save's range check, the copy of a load and the designer data's check all
// walk these lists, so a new field is one line here (and its member in GameRecords.h, which a
// static_assert below holds to this list). A field a kind gains later takes the next version
// of that kind with Since(n); older saves leave it at its default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/GameRecords.h"

namespace game {

// ---- Limits the ranges below are made of ----

// The most stores of one business: a store price grows by CostMultiplier per store and is
// infinite (unbuyable) long before this, unless the factor is exactly 1. The bound leaves room for
// a billion more purchases before the count could overflow; buying stops at it.
inline constexpr int32_t kMostStores = 1'000'000'000;

// The longest cycle: a float timer advanced by the fixed step of 0.02 s stops counting at 2^19 s
// (about six days), where the step is less than half the float's resolution; a longer cycle would
// never end.
inline constexpr float kLongestCycleSeconds = 524288.0f;

// A manager's price list: hiring, then its levels. The detail dialog shows hire and three levels;
// a longer list goes on through the same buttons.
inline constexpr std::size_t kFewestPriceSteps = 4;
inline constexpr std::size_t kMostPriceSteps = 10;
inline constexpr int32_t kHighestManagerLevel = static_cast<int32_t>(kMostPriceSteps) - 1;

// The business upgrade triples the designer's profit factor once.
inline constexpr double kUpgradeProfitFactor = 3.0;
inline constexpr double kMostDesignedProfitFactor = 1e12;

// An award's goal and gem reward, far beyond weeks of play and below any overflow.
inline constexpr int32_t kMostAwardQuantity = 1'000'000;
inline constexpr int32_t kMostAwardGems = 10'000;

// Any clock step a save can remember: the whole span of dates.
inline constexpr double kLongestClockStep =
    static_cast<double>(DateTime::MaxTicks - DateTime::MinTicks) / DateTime::TicksPerSecond;

// Texts, in bytes of UTF-8: a name fits on its button many times over, a description in its row.
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxDescriptionBytes = 256;
inline constexpr std::size_t kMaxPictureNameBytes = 96;
inline constexpr std::size_t kMaxBootIdBytes = 64;
// A store's transaction id, and how many granted ones a save remembers (far more than a player
// buys between two deliveries of one purchase).
inline constexpr std::size_t kMaxTransactionIdBytes = 128;
inline constexpr std::size_t kMostGrantedPurchases = 256;

// ---- The kinds of record, each with a version of its own in the save ----

enum RecordKind : std::size_t {
    kGameData = 1,
    kGameSettings,
    kBusiness,
    kManager,
    kUpgrade,
    kAchievement,
    kTimeStamp,
    kRecordKinds,
};

// How the designer data sets a field.
enum class Designed {
    Required,  // the designer must give it
    Optional,  // when left out, the record keeps the value it had (its default, or one set before)
    ByHand,    // read by the designer data's own code (it depends on another field), with this range
    No,        // never from the designer: play sets it
};

// A closed, half-open or one-sided range of numbers. Floating values must always be finite.
template <class T>
struct Limits {
    bool hasLow = false;
    bool lowOpen = false;  // "above" rather than "at least"
    bool hasHigh = false;
    T low{};
    T high{};

    constexpr bool Holds(T v) const {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) return false;
        }
        if (hasLow && (lowOpen ? !(v > low) : !(v >= low))) return false;
        if (hasHigh && !(v <= high)) return false;
        return true;
    }
    // Every value of `inner` is one of these.
    constexpr bool Contains(const Limits& inner) const {
        if (hasLow && (!inner.hasLow || inner.low < low || (inner.low == low && lowOpen && !inner.lowOpen)))
            return false;
        if (hasHigh && (!inner.hasHigh || inner.high > high)) return false;
        return true;
    }
};

template <class T>
using NumberOf =
    typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

template <class T>
inline constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
inline constexpr bool kIsText = std::is_same_v<T, std::optional<std::string>>;

// One field of record R, of member type T.
template <class R, class T>
struct Field {
    using Record = R;
    using Type = T;
    using Number = std::conditional_t<kIsNumber<NumberOf<T>>, NumberOf<T>, int>;

    std::string_view name;
    T R::*member;
    uint32_t since = 1;
    Limits<Number> save{};
    Limits<Number> design{};
    // A float that may not pass the end of another (a timer and its cycle): in a save at most the
    // float just above it, from the designer below it.
    T R::*endedBy = nullptr;
    std::size_t maxBytes = 0;                   // texts
    bool mayBeEmpty = false;                    // texts, from the designer
    std::span<const std::string_view> names{};  // an enumeration's values by name, in order
    Designed designed = Designed::Required;
    bool restored = true;  // a load copies the saved value into the scene's record

    // The range of a save, and the same for the designer unless narrowed after.
    constexpr Field AtLeast(Number low) const { return Ranged({true, false, false, low, {}}); }
    constexpr Field Above(Number low) const { return Ranged({true, true, false, low, {}}); }
    constexpr Field Between(Number low, Number high) const { return Ranged({true, false, true, low, high}); }
    constexpr Field AboveUpTo(Number low, Number high) const { return Ranged({true, true, true, low, high}); }
    // Narrower for the designer.
    constexpr Field DesignAbove(Number low) const { return Designing({true, true, false, low, {}}); }
    constexpr Field DesignBetween(Number low, Number high) const {
        return Designing({true, false, true, low, high});
    }
    constexpr Field EndedBy(T R::*other) const {
        Field f = *this;
        f.endedBy = other;
        return f;
    }
    constexpr Field Text(std::size_t bytes, bool emptyFromTheDesigner = false) const {
        Field f = *this;
        f.maxBytes = bytes;
        f.mayBeEmpty = emptyFromTheDesigner;
        return f;
    }
    constexpr Field Names(std::span<const std::string_view> all) const {
        Field f = Between(0, static_cast<Number>(all.size()) - 1);
        f.names = all;
        return f;
    }
    constexpr Field Since(uint32_t version) const {
        Field f = *this;
        f.since = version;
        return f;
    }
    constexpr Field Optional() const { return As(Designed::Optional); }
    constexpr Field ByHand() const { return As(Designed::ByHand); }
    constexpr Field NotDesigned() const { return As(Designed::No); }
    constexpr Field NotRestored() const {
        Field f = *this;
        f.restored = false;
        return f;
    }

private:
    constexpr Field Ranged(Limits<Number> l) const {
        Field f = *this;
        f.save = l;
        f.design = l;
        return f;
    }
    constexpr Field Designing(Limits<Number> l) const {
        Field f = *this;
        f.design = l;
        return f;
    }
    constexpr Field As(Designed d) const {
        Field f = *this;
        f.designed = d;
        return f;
    }
};

template <class R, class T>
constexpr Field<R, T> Describe(std::string_view name, T R::*member) {
    return Field<R, T>{name, member};
}

// The description of each record, specialised below.
template <class R>
struct RecordFields;

inline constexpr std::string_view kAchievementTypeNames[] = {
    "BusinessUnlocked", "BusinessUpgrades", "ProfitEarned", "HireManagers", "TapRewardsUnlocked"};
inline constexpr std::string_view kRewardTypeNames[] = {"Gems", "Cash"};

template <>
struct RecordFields<DateTime> {
    static constexpr RecordKind Kind = kTimeStamp;
    // Whether the two make a date is the record's own rule (DateTime::IsValid).
    static constexpr auto All =
        std::make_tuple(Describe("LocalTicks", &DateTime::LocalTicks).NotDesigned(),
                        Describe("OffsetMinutes", &DateTime::OffsetMinutes).NotDesigned());
};

template <>
struct RecordFields<GameSettingModel> {
    static constexpr RecordKind Kind = kGameSettings;
    static constexpr auto All =
        std::make_tuple(Describe("Music", &GameSettingModel::Music).NotDesigned(),
                        Describe("SoundFx", &GameSettingModel::SoundFx).NotDesigned(),
                        Describe("Notifications", &GameSettingModel::Notifications).NotDesigned());
};

template <>
struct RecordFields<BusinessModel> {
    static constexpr RecordKind Kind = kBusiness;
    using B = BusinessModel;
    static constexpr auto All = std::make_tuple(
        Describe("Id", &B::Id), Describe("Name", &B::Name).Text(kMaxNameBytes),
        Describe("BusinessCount", &B::BusinessCount).Between(0, kMostStores).Optional(),
        Describe("BaseCost", &B::BaseCost).AtLeast(0.0), Describe("BaseProfit", &B::BaseProfit).AtLeast(0.0),
        // A factor of 0 is a business that earns nothing; below it every collection would take money.
        Describe("ProfitMultiplier", &B::ProfitMultiplier)
            .Between(0.0, kMostDesignedProfitFactor* kUpgradeProfitFactor)
            .DesignBetween(0.0, kMostDesignedProfitFactor),
        Describe("ManagerID", &B::ManagerID), Describe("UpgradeUnlocked", &B::UpgradeUnlocked).Optional(),
        Describe("TimerInSeconds", &B::TimerInSeconds).AboveUpTo(0.0f, kLongestCycleSeconds),
        // Below 0 only in a save damaged by hand: a clock set back leaves the timers alone.
        Describe("TimerCurrent", &B::TimerCurrent).AtLeast(0.0f).EndedBy(&B::TimerInSeconds).Optional(),
        // At 0 every store would be free; from the designer the price may only grow with the stores.
        Describe("CostMultiplier", &B::CostMultiplier)
            .Above(0.0f)
            .DesignBetween(1.0f, std::numeric_limits<float>::max()),
        Describe("TimerDivision", &B::TimerDivision).AtLeast(0),
        Describe("CollectProfit", &B::CollectProfit).Optional());
};

template <>
struct RecordFields<ManagerModel> {
    static constexpr RecordKind Kind = kManager;
    using M = ManagerModel;
    static constexpr auto All = std::make_tuple(
        Describe("ManagerID", &M::ManagerID), Describe("BusinessId", &M::BusinessId),
        Describe("ManagerName", &M::ManagerName).Text(kMaxNameBytes),
        // The row rewrites it from the price list; the designer's default is the hire step's.
        Describe("ProfitMultiplier", &M::ProfitMultiplier).AtLeast(0.0f).Optional(),
        Describe("ManagerUnlocked", &M::ManagerUnlocked).Optional(),
        // A level names a step of the price list, which the designer data checks as well.
        Describe("ManagerUpgradeLevel", &M::ManagerUpgradeLevel).Between(0, kHighestManagerLevel).Optional());
};

template <>
struct RecordFields<UpgradeModel> {
    static constexpr RecordKind Kind = kUpgrade;
    using U = UpgradeModel;
    static constexpr auto All = std::make_tuple(
        Describe("UpgradeId", &U::UpgradeId), Describe("BusinessId", &U::BusinessId),
        Describe("Name", &U::Name).Text(kMaxNameBytes),
        Describe("Description", &U::Description).Text(kMaxDescriptionBytes, true),
        Describe("Cost", &U::Cost).AtLeast(0.0), Describe("Unlocked", &U::Unlocked).Optional(),
        Describe("ImageName", &U::ImageName).Text(kMaxPictureNameBytes, true).Optional());
};

template <>
struct RecordFields<AchievementModel> {
    static constexpr RecordKind Kind = kAchievement;
    using A = AchievementModel;
    // The goal and the reward that a row's type reads are read by hand; only the flags are saved
    // progress, the rest stays the designer's.
    static constexpr auto All = std::make_tuple(
        Describe("Type", &A::Type).Names(kAchievementTypeNames).ByHand().NotRestored(),
        Describe("RType", &A::RType).Names(kRewardTypeNames).ByHand().NotRestored(),
        Describe("AchievementID", &A::AchievementID).NotRestored(),
        Describe("Quantity", &A::Quantity)
            .AtLeast(0)
            .DesignBetween(1, kMostAwardQuantity)
            .ByHand()
            .NotRestored(),
        Describe("AmountEarned", &A::AmountEarned).AtLeast(0.0).DesignAbove(0.0).ByHand().NotRestored(),
        Describe("IsCollected", &A::IsCollected).NotDesigned(),
        Describe("IsUnlocked", &A::IsUnlocked).NotDesigned(),
        Describe("GemsReward", &A::GemsReward)
            .AtLeast(0)
            .DesignBetween(1, kMostAwardGems)
            .ByHand()
            .NotRestored(),
        Describe("CashReward", &A::CashReward).AtLeast(0.0).DesignAbove(0.0).ByHand().NotRestored());
};

template <>
struct RecordFields<GameDataModel> {
    static constexpr RecordKind Kind = kGameData;
    using G = GameDataModel;
    // 2: ClockSetBackSeconds. 3: the boot the save was written in, and a clock known to be ahead.
    // 4: the purchases granted.
    static constexpr auto All =
        std::make_tuple(Describe("WorldName", &G::WorldName).Text(kMaxNameBytes).NotDesigned(),
                        Describe("CurrencyName", &G::CurrencyName).Text(kMaxNameBytes).NotDesigned(),
                        Describe("CurrentBalance", &G::CurrentBalance).AtLeast(0.0).NotDesigned(),
                        Describe("TotalBalance", &G::TotalBalance).AtLeast(0.0).NotDesigned(),
                        Describe("TotalGems", &G::TotalGems).AtLeast(0).NotDesigned(),
                        Describe("TimeStamp", &G::TimeStamp).NotDesigned(),
                        Describe("ClockSetBackSeconds", &G::ClockSetBackSeconds)
                            .Between(0.0, kLongestClockStep)
                            .Since(2)
                            .NotDesigned(),
                        Describe("ClockAheadSeconds", &G::ClockAheadSeconds)
                            .Between(0.0, kLongestClockStep)
                            .Since(3)
                            .NotDesigned(),
                        Describe("BootId", &G::BootId).Text(kMaxBootIdBytes).Since(3).NotDesigned(),
                        Describe("BootSeconds", &G::BootSeconds).AtLeast(0.0).Since(3).NotDesigned(),
                        Describe("GameSettings", &G::GameSettings).NotDesigned(),
                        Describe("Businesses", &G::Businesses).NotDesigned(),
                        Describe("Managers", &G::Managers).NotDesigned(),
                        Describe("Achievements", &G::Achievements).NotDesigned(),
                        Describe("Upgrades", &G::Upgrades).NotDesigned(),
                        Describe("GrantedPurchases", &G::GrantedPurchases)
                            .Text(kMaxTransactionIdBytes)
                            .Since(4)
                            .NotDesigned());
};

// ---- Walking a description ----

template <class R>
concept DescribedRecord = requires {
    RecordFields<R>::All;
};

template <class R, class Fn>
constexpr void ForEachField(Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f), ...); }, RecordFields<R>::All);
}

// The version of a kind this game writes: the newest that added a field.
template <class R>
constexpr uint32_t CurrentVersion() {
    uint32_t v = 1;
    ForEachField<R>([&](const auto& f) { v = f.since > v ? f.since : v; });
    return v;
}

// The field of R at `member`.
template <class R, class T>
constexpr auto FieldAt(T R::*member) {
    Field<R, T> found{};
    ForEachField<R>([&](const auto& f) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(f)>::Type, T>) {
            if (f.member == member) found = f;
        }
    });
    return found;
}

// The records a field holds: each entry of a list (absent entries skipped), of a list that may be
// absent, or the one record a field points to; `fn(record, index)`, the index 0 for a single one.
template <class T>
struct HeldRecords {
    static constexpr bool kAny = false;
};
template <class T>
struct HeldRecords<std::vector<std::shared_ptr<T>>> {
    static constexpr bool kAny = true;
    template <class V, class Fn>
    static void Each(V& list, Fn&& fn) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]) fn(*list[i], i);
    }
};
template <class T>
struct HeldRecords<std::optional<std::vector<std::shared_ptr<T>>>> {
    static constexpr bool kAny = true;
    template <class V, class Fn>
    static void Each(V& list, Fn&& fn) {
        if (list) HeldRecords<std::vector<std::shared_ptr<T>>>::Each(*list, fn);
    }
};
template <class T>
struct HeldRecords<std::shared_ptr<T>> {
    static constexpr bool kAny = true;
    template <class V, class Fn>
    static void Each(V& one, Fn&& fn) {
        if (one) fn(*one, std::size_t{0});
    }
};

// Copies what a load restores from a saved record into the scene's record.
template <DescribedRecord R>
void CopySavedValues(const R& saved, R& into) {
    ForEachField<R>([&](const auto& f) {
        if (f.restored) into.*f.member = saved.*f.member;
    });
}

// Every member of a record is described: an aggregate takes as many initializers as it has members.
namespace record_fields_detail {
struct AnyValue {
    template <class T>
    operator T() const;  // NOLINT: only counts members, never called
};
template <class T, std::size_t... I>
constexpr bool TakesInitializers(std::index_sequence<I...>) {
    return requires {
        T{(void(I), AnyValue{})...};
    };
}
template <class T, std::size_t N = 0>
constexpr std::size_t MemberCount() {
    if constexpr (!TakesInitializers<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return MemberCount<T, N + 1>();
}
template <class R>
constexpr bool AllDescribed() {
    return MemberCount<R>() == std::tuple_size_v<std::decay_t<decltype(RecordFields<R>::All)>>;
}
}  // namespace record_fields_detail

static_assert(record_fields_detail::AllDescribed<DateTime>());
static_assert(record_fields_detail::AllDescribed<GameSettingModel>());
static_assert(record_fields_detail::AllDescribed<BusinessModel>());
static_assert(record_fields_detail::AllDescribed<ManagerModel>());
static_assert(record_fields_detail::AllDescribed<UpgradeModel>());
static_assert(record_fields_detail::AllDescribed<AchievementModel>());
static_assert(record_fields_detail::AllDescribed<GameDataModel>());

// The designer's range of every field lies within what a save may hold.
template <class R>
constexpr bool DesignWithinSave() {
    bool ok = true;
    ForEachField<R>([&](const auto& f) { ok = ok && f.save.Contains(f.design); });
    return ok;
}
static_assert(DesignWithinSave<BusinessModel>());
static_assert(DesignWithinSave<ManagerModel>());
static_assert(DesignWithinSave<UpgradeModel>());
static_assert(DesignWithinSave<AchievementModel>());

}  // namespace game
