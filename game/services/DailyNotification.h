#pragma once
// The reminders to come back: at every start of the game the pending reminder is cancelled and
// planned again for 4, 10 and 24 hours later, through the NotificationScheduler on
// engine::Services. The scheduler is also given the time about once a second while the game
// runs (one that shows due reminders itself needs it). No failure of the scheduler reaches the
// game: it is logged.
#include <array>
#include <string>

#include "engine/Component.h"

namespace platform {
struct NotificationParams;
}

namespace game {

class DailyNotification : public engine::Component {
public:
    static constexpr int kReminderId = 1234;
    static constexpr std::array<int, 3> kHours = {4, 10, 24};
    static constexpr float kTickSeconds = 1.0f;

    // One reminder: identifier ID, Delay hours from now, the message as its text and ticker.
    void ScheduleCustom(int ID, int Delay, const std::string& message);
    // The parameters of one reminder, as ScheduleCustom hands them over.
    static platform::NotificationParams Reminder(int ID, int Delay, const std::string& message);

protected:
    void Start() override;
    void Update() override;

private:
    float _sinceTick = 0.0f;
};

}  // namespace game
