#pragma once
// An analytics service that records every event and can be told to fail.
#include "platform/Analytics.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class ScriptedAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::string parameter;                                     // empty without one
        std::variant<std::monostate, int64_t, std::string> value;  // monostate without one
        bool operator==(const Event&) const = default;
    };

    // Every LogEvent throws std::runtime_error (after recording the event).
    void Fail(bool fail) { _fail = fail; }
    const std::vector<Event>& Events() const { return _events; }
    std::vector<std::string> Names() const;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;

private:
    void Record(Event e);
    std::vector<Event> _events;
    bool _fail = false;
};

}  // namespace platform
