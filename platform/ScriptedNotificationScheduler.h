#pragma once
// A notification scheduler that records what the game asks and can be told to fail.
#include "platform/NotificationScheduler.h"

#include <vector>

namespace platform {

class ScriptedNotificationScheduler : public NotificationScheduler {
public:
    // Cancel or Schedule throws std::runtime_error.
    void FailCancel(bool fail) { _failCancel = fail; }
    void FailSchedule(bool fail) { _failSchedule = fail; }

    // In the order asked (failed calls included).
    const std::vector<int>& Cancels() const { return _cancels; }
    const std::vector<NotificationParams>& Schedules() const { return _schedules; }
    // What is planned now: the schedules that went through and were not cancelled since.
    const std::vector<NotificationParams>& Planned() const { return _planned; }
    const std::vector<std::chrono::system_clock::time_point>& Updates() const { return _updates; }

    void Cancel(int identifier) override;
    void Schedule(const NotificationParams& notification) override;
    void Update(std::chrono::system_clock::time_point now) override;

private:
    std::vector<int> _cancels;
    std::vector<NotificationParams> _schedules;
    std::vector<NotificationParams> _planned;
    std::vector<std::chrono::system_clock::time_point> _updates;
    bool _failCancel = false;
    bool _failSchedule = false;
};

}  // namespace platform
