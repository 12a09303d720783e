/*
 * Builds a JSON object from a bounded name and a parameters object for each event and appends it
 * to the log in the data folder; the overloads differ only in what parameters holds.
 */
#include "platform/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& dataFolder) : _log(dataFolder / kFileName) {}

void DesktopAnalytics::LogEvent(std::string_view name) {
    // json::object() writes an empty {}, where bare braces would give null.
    json record = {{"name", JsonLinesLog::Bounded(name, kMaxNameBytes)}, {"parameters", json::object()}};
    _log.Append(record);
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
    // The inner pair becomes an object member: "level" with 3 gives {"level": 3}.
    json record = {{"name", JsonLinesLog::Bounded(name, kMaxNameBytes)},
                   {"parameters", {{JsonLinesLog::Bounded(parameter, kMaxNameBytes), value}}}};
    _log.Append(record);
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    json record = {
        {"name", JsonLinesLog::Bounded(name, kMaxNameBytes)},
        {"parameters",
         {{JsonLinesLog::Bounded(parameter, kMaxNameBytes), JsonLinesLog::Bounded(value, kMaxValueBytes)}}}};
    _log.Append(record);
}

}  // namespace platform
