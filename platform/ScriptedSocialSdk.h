#pragma once
// A social SDK that records its start-up and app events and can be told to fail.
#include "platform/Analytics.h"

#include <string>
#include <vector>

namespace platform {

class ScriptedSocialSdk : public SocialSdk {
public:
    struct AppEvent {
        std::string name;
        float valueToSum = 0;
        bool operator==(const AppEvent&) const = default;
    };

    // Init finishes at once (the default), or waits for FinishInit.
    void InitAtOnce(bool atOnce) { _initAtOnce = atOnce; }
    // Marks it started and calls the waiting `done`; false when no Init waits.
    bool FinishInit();
    // Every call throws std::runtime_error (after recording it).
    void Fail(bool fail) { _fail = fail; }

    int InitCount() const { return _initCount; }
    int ActivateCount() const { return _activateCount; }
    const std::vector<AppEvent>& AppEvents() const { return _events; }

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, float valueToSum) override;

private:
    void FailIfTold() const;
    std::vector<AppEvent> _events;
    std::function<void()> _waiting;
    bool _initialized = false;
    bool _initAtOnce = true;
    bool _fail = false;
    int _initCount = 0;
    int _activateCount = 0;
};

}  // namespace platform
