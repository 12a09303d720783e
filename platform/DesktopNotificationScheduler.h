#pragma once
// The reminders of the desktop game. Where the session has a user service manager, each
// reminder is a transient timer of it (systemd-run --user) that runs notify-send at its
// wall-clock time, so it comes while the game is closed and after a suspended laptop wakes;
// each schedule has its own unit, meadowmere-reminder-<id>-<hours>h, and cancelling stops the
// timers of the identifier by name. Such timers end at logout.
//
// Where there is none (a container, CI, a run on the manual clock), the plan is kept in
// reminders.json in the data folder and Update shows a due reminder as a toast through the
// DeviceHelper on engine::Services.
//
// Commands run one at a time on a worker thread, each with a time limit, and nothing they do
// reaches the game but a log line. Cancel and Schedule return at once; Schedule throws
// std::runtime_error for a reminder it cannot plan (a delay out of range).
#include "platform/NotificationScheduler.h"
#include "platform/ProcessRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class DesktopNotificationScheduler : public NotificationScheduler {
public:
    using SystemClock = std::chrono::system_clock;
    static constexpr std::string_view kPlanFileName = "reminders.json";
    static constexpr std::size_t kMaxTitleBytes = 128;
    static constexpr std::size_t kMaxTextBytes = 512;
    static constexpr std::size_t kMaxPlanned = 32;
    static constexpr std::size_t kMaxPlanBytes = 64 * 1024;
    static constexpr std::chrono::seconds kMaxDelay{std::chrono::hours(24 * 30)};

    struct Options {
        // False: the plan file from the start, no command is run.
        bool sessionTimers = true;
        std::shared_ptr<ProcessRunner> runner;  // default: the real one
        std::chrono::milliseconds commandLimit{3000};
        // Why the session has no user service manager, or nothing when it may have one (then
        // `systemctl --user is-system-running` decides). Default: the session's bus in the
        // environment and systemd-run and notify-send on PATH.
        std::function<std::optional<std::string>()> sessionCheck;
        std::function<SystemClock::time_point()> now;  // default: the system clock
    };

    enum class Mode { Deciding, SessionTimers, PlanFile };

    // How a reminder is planned.
    struct Reminder {
        int identifier = 0;
        std::chrono::seconds delay{0};
        SystemClock::time_point at;
        std::string title;
        std::string text;
        bool operator==(const Reminder&) const = default;
    };

    explicit DesktopNotificationScheduler(const std::filesystem::path& dataFolder);
    DesktopNotificationScheduler(const std::filesystem::path& dataFolder, Options options);
    // Drops the commands not yet run and waits for the one running (at most its limit).
    ~DesktopNotificationScheduler() override;
    DesktopNotificationScheduler(const DesktopNotificationScheduler&) = delete;
    DesktopNotificationScheduler& operator=(const DesktopNotificationScheduler&) = delete;

    void Cancel(int identifier) override;
    void Schedule(const NotificationParams& notification) override;
    void Update(SystemClock::time_point now) override;

    Mode CurrentMode() const { return _mode.load(); }
    std::vector<Reminder> Planned() const;
    // Tests: waits until every command and write asked for so far is done.
    bool WaitIdle(std::chrono::milliseconds limit);

    // The unit name of one schedule and the command lines, as they are run.
    static std::string UnitName(int identifier, std::chrono::seconds delay);
    static std::vector<std::string> ScheduleCommand(const Reminder& reminder, std::string_view urgency);
    static std::vector<std::string> CancelCommand(int identifier);
    // notify-send's urgency for an importance: critical would pin the notice on screen until it
    // is clicked on many desktops, so the highest is "normal".
    static std::string_view Urgency(NotificationParams::Importance importance);
    // The default session check.
    static std::optional<std::string> CheckSession();

private:
    struct Job {
        std::vector<std::string> command;  // empty: a write of the plan
        std::string plan;                  // the plan file's text for a write
    };
    void Post(Job job);
    void WorkerLoop();
    void Decide();
    void RunJob(const Job& job);
    void LoadPlan();
    void QueuePlanWrite();
    std::string EncodePlan() const;

    std::filesystem::path _planFile;
    Options _options;
    std::atomic<Mode> _mode{Mode::Deciding};
    mutable std::mutex _planMutex;
    std::vector<Reminder> _plan;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _worker;
    bool _loggedToastMissing = false;
};

}  // namespace platform
