/*
 * Brings the LogEvent overloads into one Event form and passes them through Record, so storing and
 * scripted failure work alike for all of them.
 */
#include "platform/ScriptedAnalytics.h"

#include <stdexcept>
#include <utility>

namespace platform {

std::vector<std::string> ScriptedAnalytics::Names() const {
    std::vector<std::string> names;
    for (const Event& e : _events) names.push_back(e.name);
    return names;
}

void ScriptedAnalytics::Record(Event e) {
    _events.push_back(std::move(e));
    if (_fail) throw std::runtime_error("scripted analytics failure");
}

void ScriptedAnalytics::LogEvent(std::string_view name) {
    // The monostate keeps an event without a value distinct from one logged with 0 or an empty
    // text.
    Record({std::string(name), {}, std::monostate{}});
}

void ScriptedAnalytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
    Record({std::string(name), std::string(parameter), value});
}

void ScriptedAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Record({std::string(name), std::string(parameter), std::string(value)});
}

}  // namespace platform
