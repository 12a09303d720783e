#pragma once
// The analytics service and the social SDK's app-event log. Either may throw
// std::runtime_error; the game's analytics facade catches everything.
//
// On the desktop both append JSON lines (time, name, parameters) to files in the data folder.
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, int64_t value) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `done` is called once it has started.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, float valueToSum) = 0;
};

}  // namespace platform
