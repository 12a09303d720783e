/*
 * Holds a value as nothing, a number or a text, and converts between the forms when it is read
 * rather than when it is stored. The source travels beside the value without affecting either
 * conversion.
 */
#include "platform/RemoteConfig.h"

#include <charconv>

#include <fmt/format.h>

namespace platform {

RemoteConfigValue RemoteConfigValue::Number(double value, Source source) {
    RemoteConfigValue v;
    v._value = value;
    v._source = source;
    return v;
}

RemoteConfigValue RemoteConfigValue::Text(std::string value, Source source) {
    RemoteConfigValue v;
    v._value = std::move(value);
    v._source = source;
    return v;
}

// Leaves this value alone and returns a relabelled copy. The source takes part in operator==, so
// the number 25 as a default and as a remote value compare unequal.
RemoteConfigValue RemoteConfigValue::WithSource(Source source) const {
    RemoteConfigValue v = *this;
    v._source = source;
    return v;
}

double RemoteConfigValue::DoubleValue() const {
    if (const auto* number = std::get_if<double>(&_value)) return *number;
    const auto* text = std::get_if<std::string>(&_value);
    if (text == nullptr) return 0.0;
    // Surrounding blanks are allowed; anything else after the number makes it no number.
    const char* first = text->data();
    const char* last = first + text->size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
    // from_chars takes no leading plus, so it is skipped here: " +2.5 " is trimmed to "+2.5" and
    // reads as 2.5. "+-3" keeps its plus and so reads as 0, as does a lone "+".
    if (last - first > 1 && first[0] == '+' && first[1] != '-') ++first;
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    // from_chars stops at the first character it can't use, so "12abc" parses as 12 with end short
    // of last; that test turns it into 0. A number out of double's range sets ec and gives 0 too.
    if (ec != std::errc() || end != last || first == last) return 0.0;
    return parsed;
}

std::string RemoteConfigValue::StringValue() const {
    if (const auto* number = std::get_if<double>(&_value)) return fmt::format("{}", *number);
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    return {};
}

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Failure:
            return "failure";
        case LastFetchStatus::Pending:
            return "pending";
    }
    return "unknown";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "invalid";
        case FetchFailureReason::Throttled:
            return "throttled";
        case FetchFailureReason::Error:
            return "error";
    }
    return "unknown";
}

}  // namespace platform
