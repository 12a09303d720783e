/*
 * Cancels the old reminder and plans new ones when the component starts, then keeps the scheduler
 * informed of the time from Update. ScheduleCustom builds each request with Reminder, and the
 * cancel has to come before the planning because both use the same identifier. The scheduler is
 * looked up at every use and may be absent.
 */
#include "game/services/DailyNotification.h"

#include <chrono>
#include <exception>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/locale/EnglishTexts.h"
#include "platform/NotificationScheduler.h"

namespace game {

namespace {

platform::NotificationScheduler* Scheduler() {
    return engine::Services::Get<platform::NotificationScheduler>();
}

// The game's wall clock as the scheduler counts time.
std::chrono::system_clock::time_point WallNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    // The cast is needed because a tick and the clock's own unit can differ; a finer fraction is
    // cut.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(DateTime::Now().UtcTicks())));
}

}  // namespace

platform::NotificationParams DailyNotification::Reminder(int ID, int Delay, const std::string& message) {
    platform::NotificationParams p;
    p.identifier = ID;
    p.delay = std::chrono::hours(Delay);
    p.title = std::string(engine::Application::productName());
    p.text = message;
    p.ticker = message;
    p.sound = true;
    p.vibrate = true;
    // Six steps of 500 ms, 3 seconds in all.
    p.vibrationPatternMs = {500, 500, 500, 500, 500, 500};
    p.light = true;
    p.lightOnMs = 1000;
    p.lightOffMs = 1000;
    p.lightColor = {1, 0, 0, 1};
    p.smallIcon = "star";
    p.smallIconColor = {0, 0.5f, 0, 1};
    p.largeIcon = "app_icon";
    p.executeMode = platform::NotificationParams::ExecuteMode::Inexact;
    p.importance = platform::NotificationParams::Importance::Max;
    // Holds the time of planning, not the time the reminder is due.
    p.callbackData = "notification created at " + DateTime::Now().ToString();
    return p;
}

void DailyNotification::ScheduleCustom(int ID, int Delay, const std::string& message) {
    try {
        platform::NotificationScheduler* scheduler = Scheduler();
        // Thrown to reach the catch below, so a missing scheduler and a failing one are logged
        // alike. Each reminder has its own try, so one failure does not stop the next.
        if (!scheduler) throw std::runtime_error("no notification scheduler");
        scheduler->Schedule(Reminder(ID, Delay, message));
        engine::Debug::Log("Notification: Scheduled Success.");
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Notification: Exception in Creating...") + e.what());
    }
}

void DailyNotification::Start() {
    // Without this return a missing scheduler would be logged four times: by the cancel and by
    // each of the three reminders.
    if (!Scheduler()) {
        engine::Debug::Log("Notification: no notification scheduler; no reminders are planned");
        return;
    }
    try {
        platform::NotificationScheduler* scheduler = Scheduler();
        if (!scheduler) throw std::runtime_error("no notification scheduler");
        scheduler->Cancel(kReminderId);
        engine::Debug::Log("Notification: Daily Notification Canceled.");
    } catch (const std::exception& e) {
        // A failed cancel does not stop the planning below.
        engine::Debug::Log(std::string("Notification: Exception in Scheduling...") + e.what());
    }
    const std::string message = LocalisedText(GameConstants::NOTIFICATION_REMINDER);
    for (const int hours : kHours) ScheduleCustom(kReminderId, hours, message);
}

void DailyNotification::Update() {
    // Unscaled time keeps the tick going when game time is slowed or stopped.
    _sinceTick += engine::Time::UnscaledDeltaTime();
    if (_sinceTick < kTickSeconds) return;
    // The excess is dropped, not carried over: a frame of 3.5 seconds gives one update, not three.
    _sinceTick = 0.0f;
    try {
        if (platform::NotificationScheduler* scheduler = Scheduler()) scheduler->Update(WallNow());
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Notification: Exception in Scheduling...") + e.what());
    }
}

}  // namespace game
