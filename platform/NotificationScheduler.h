#pragma once
// The reminder notifications: schedule one with its parameters, cancel those of an identifier.
// Both may throw std::runtime_error; the caller logs it and goes on.
//
// The desktop scheduler uses the session's per-user timers, which work while the game is
// closed, and where there are none keeps the plan in the data folder and shows a due reminder
// while the game runs. A scripted one records what was asked.
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace platform {

struct NotificationParams {
    enum class ExecuteMode { Inexact, Exact };
    enum class Importance { Low, Default, High, Max };

    int identifier = 0;
    std::chrono::seconds delay{0};
    std::string title;
    std::string text;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    std::vector<int> vibrationPatternMs;
    bool light = true;
    int lightOnMs = 1000;
    int lightOffMs = 1000;
    std::array<float, 4> lightColor{1, 0, 0, 1};
    std::string smallIcon;
    std::array<float, 4> smallIconColor{0, 0.5f, 0, 1};
    std::string largeIcon;
    ExecuteMode executeMode = ExecuteMode::Inexact;
    Importance importance = Importance::Default;
    std::string callbackData;
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    virtual void Cancel(int identifier) = 0;
    virtual void Schedule(const NotificationParams& notification) = 0;
    // Called about once a second on the main thread while the game runs, for a scheduler that
    // shows due reminders itself.
    virtual void Update(std::chrono::system_clock::time_point now) { (void)now; }
};

}  // namespace platform
