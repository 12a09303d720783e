/*
 * Logs each request first; a scripted failure then throws before the planned list changes.
 */
#include "platform/ScriptedNotificationScheduler.h"

#include <stdexcept>

namespace platform {

void ScriptedNotificationScheduler::Cancel(int identifier) {
    _cancels.push_back(identifier);
    if (_failCancel) throw std::runtime_error("scripted cancel failure");
    // Schedule appends without replacing, so identifier 7 scheduled twice is planned twice, and
    // one cancel removes both.
    std::erase_if(_planned, [&](const NotificationParams& n) { return n.identifier == identifier; });
}

void ScriptedNotificationScheduler::Schedule(const NotificationParams& notification) {
    _schedules.push_back(notification);
    if (_failSchedule) throw std::runtime_error("scripted schedule failure");
    _planned.push_back(notification);
}

void ScriptedNotificationScheduler::Update(std::chrono::system_clock::time_point now) {
    _updates.push_back(now);
}

}  // namespace platform
