#pragma once
// The social SDK of the desktop game: its app events are JSON lines (time, name, valueToSum) in
// app-events.jsonl in the data folder. Init finishes on the next main-thread turn. It never
// throws: a file that cannot be written only costs the events (and one log line).
#include "platform/Analytics.h"
#include "platform/JsonLinesLog.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

class DesktopSocialSdk : public SocialSdk {
public:
    static constexpr std::string_view kFileName = "app-events.jsonl";
    static constexpr std::size_t kMaxNameBytes = 128;

    explicit DesktopSocialSdk(const std::filesystem::path& dataFolder);
    const std::filesystem::path& Path() const { return _log.Path(); }

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, float valueToSum) override;

private:
    JsonLinesLog _log;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _initialized = false;
};

}  // namespace platform
