#pragma once
// The analytics service of the desktop game: each event is a JSON line (time, name, parameters)
// in analytics.jsonl in the data folder. It never throws: a file that cannot be written only
// costs the events (and one log line).
#include "platform/Analytics.h"
#include "platform/JsonLinesLog.h"

#include <filesystem>
#include <string_view>

namespace platform {

class DesktopAnalytics : public AnalyticsService {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxNameBytes = 128;
    static constexpr std::size_t kMaxValueBytes = 1024;

    explicit DesktopAnalytics(const std::filesystem::path& dataFolder);
    const std::filesystem::path& Path() const { return _log.Path(); }

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;

private:
    JsonLinesLog _log;
};

}  // namespace platform
