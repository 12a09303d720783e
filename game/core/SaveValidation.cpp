#include "game/core/SaveValidation.h"

#include "game/core/SaveArchive.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace game {

namespace {

// "0 to 3", "at least 0", "above 0", "above 0, at most 524288".
template <class T>
std::string RangeText(const Limits<T>& l) {
    if (l.hasLow && l.hasHigh) {
        return l.lowOpen ? fmt::format("above {}, at most {}", l.low, l.high)
                         : fmt::format("{} to {}", l.low, l.high);
    }
    if (l.hasLow) return l.lowOpen ? fmt::format("above {}", l.low) : fmt::format("at least {}", l.low);
    if (l.hasHigh) return fmt::format("at most {}", l.high);
    return "a finite number";
}

// The place of a record in the save: "Businesses[3]", or "" for the root.
struct Place {
    std::string_view list;
    std::size_t index = 0;

    std::string Of(std::string_view field) const {
        return list.empty() ? std::string(field) : fmt::format("{}[{}].{}", list, index, field);
    }
};

template <class R>
void Walk(const R& record, const Place& place, std::optional<std::string>& problem);

template <class R, class F>
void CheckField(const R& record, const F& f, const Place& place, std::optional<std::string>& problem) {
    using T = typename F::Type;
    using N = typename F::Number;
    if (problem) return;
    if constexpr (kIsNumber<NumberOf<T>>) {
        const auto v = static_cast<N>(record.*f.member);
        Limits<N> limits = f.save;
        if constexpr (std::is_floating_point_v<N>) {
            // A timer may reach its cycle's end, and the time away can round it up to the float
            // just above, no further.
            if (f.endedBy != nullptr) {
                const N end = record.*f.endedBy;
                if (!std::isfinite(end)) return;  // the cycle itself is refused
                limits.hasHigh = true;
                limits.high = std::nextafter(end, std::numeric_limits<N>::infinity());
            }
        }
        if (!limits.Holds(v)) problem = fmt::format("{} is {} ({})", place.Of(f.name), v, RangeText(limits));
    } else if constexpr (HeldRecords<T>::kAny) {
        HeldRecords<T>::Each(record.*f.member, [&](const auto& inner, std::size_t i) {
            Walk(inner, Place{f.name, i}, problem);
        });
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        // The granted purchases: a bounded list of ids, none empty or longer than the field's bound.
        const auto& list = record.*f.member;
        if (list.size() > kMostGrantedPurchases) {
            problem = fmt::format("{} holds {} entries (at most {})", place.Of(f.name), list.size(),
                                  kMostGrantedPurchases);
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].empty() || list[i].size() > f.maxBytes) {
                problem = fmt::format("{}[{}] has {} bytes (1 to {})", place.Of(f.name), i, list[i].size(),
                                      f.maxBytes);
                return;
            }
        }
    }
}

template <class R>
void Walk(const R& record, const Place& place, std::optional<std::string>& problem) {
    ForEachField<R>([&](const auto& f) { CheckField(record, f, place, problem); });
}

// The longest start of `text` of at most `bytes` bytes that ends between two UTF-8 characters.
std::size_t CutPoint(const std::string& text, std::size_t bytes) {
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

template <class R>
void Cut(R& record, const Place& place, std::vector<std::string>& notes) {
    ForEachField<R>([&](const auto& f) {
        using T = typename std::decay_t<decltype(f)>::Type;
        auto& value = record.*f.member;
        if constexpr (kIsText<T>) {
            if (value && f.maxBytes > 0 && value->size() > f.maxBytes) {
                // The reader keeps no more than kLongestTextRead bytes of any text.
                notes.push_back(
                    fmt::format("{} had {}{} bytes; cut to {}", place.Of(f.name),
                                value->size() >= save_archive::kLongestTextRead ? "at least " : "",
                                value->size(), f.maxBytes));
                value->resize(CutPoint(*value, f.maxBytes));
            }
        } else if constexpr (HeldRecords<T>::kAny) {
            HeldRecords<T>::Each(value, [&](auto& inner, std::size_t i) {
                Cut(inner, Place{f.name, i}, notes);
            });
        }
    });
}

}  // namespace

std::string CheckSaveRanges(const GameDataModel& data) {
    std::optional<std::string> problem;
    Walk(data, Place{}, problem);
    return problem.value_or(std::string());
}

std::vector<std::string> CutLongTexts(GameDataModel& data) {
    std::vector<std::string> notes;
    Cut(data, Place{}, notes);
    return notes;
}

}  // namespace game
