/*
 * Checks how reminders become timers of the user's systemd session or, without one, entries of a
 * plan file that the running game works through. The scheduler tests replace the process runner,
 * the clock and the session check, so they start no program and their dates are fixed. They call
 * WaitIdle before reading the recorded commands or the mode, because that work may still be under
 * way when Schedule returns. In plan-file mode a due reminder appears as a toast when Update is
 * given a late enough time. The last tests run real programs through SpawnProcessRunner.
 */
#include "platform/DesktopNotificationScheduler.h"

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/DeviceHelper.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using engine::testing::ScratchFolder;
using Clock = std::chrono::system_clock;
using Importance = NotificationParams::Importance;

// 2027-01-01 00:00:00 UTC.
const Clock::time_point kNow = Clock::time_point(std::chrono::seconds(1798761600));

// Sees every command line instead of running it.
class FakeRunner : public ProcessRunner {
public:
    // The question to the manager is known by its shape, three arguments ending in
    // is-system-running, and gets managerAnswer; other commands get the other result. The lock
    // lets a scheduler call this from a different thread than the test's.
    ProcessResult Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) override {
        std::lock_guard lock(mutex);
        commands.push_back(argv);
        limits.push_back(limit);
        if (argv.size() == 3 && argv[2] == "is-system-running") return managerAnswer;
        return other;
    }
    // Hands out a copy, so a test can go through it without holding the lock. The limits have no
    // such method and are read directly, after WaitIdle.
    std::vector<std::vector<std::string>> Commands() {
        std::lock_guard lock(mutex);
        return commands;
    }
    std::mutex mutex;
    std::vector<std::vector<std::string>> commands;
    std::vector<std::chrono::milliseconds> limits;
    // The fields are, in order: started, timed out, exit code, output and error.
    ProcessResult managerAnswer{true, false, 0, "running\n", ""};
    ProcessResult other{true, false, 0, "", ""};
};

class FakeHelper : public DeviceHelper {
public:
    void ShowExitDialog() override {}
    void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
    std::vector<std::string> toasts;
};

// The identifier, title and text appear again in the expected command lines and toasts, so a
// change here has to be made there too.
NotificationParams Reminder(std::chrono::hours delay, Importance importance = Importance::Max) {
    NotificationParams n;
    n.identifier = 1234;
    n.delay = delay;
    n.title = "Meadowmere";
    n.text = "Your rewards are waiting! Don't miss them!";
    n.ticker = n.text;
    n.importance = importance;
    return n;
}

class Reminders : public ::testing::Test {
protected:
    // A text in missing is the reason why there is no session; nullopt means that there is one.
    // The clock stands still at kNow, so due times are kNow plus the delay, while Update is told
    // its own time.
    DesktopNotificationScheduler::Options WithSession(std::optional<std::string> missing = std::nullopt) {
        DesktopNotificationScheduler::Options o;
        o.runner = runner;
        o.sessionCheck = [missing] { return missing; };
        o.now = [] { return kNow; };
        return o;
    }
    DesktopNotificationScheduler::Options WithoutSession() { return WithSession("no session bus"); }

    // What the game does at every start.
    static void Replan(DesktopNotificationScheduler& s) {
        // Cancelling first makes the new reminders replace those of an earlier start instead of
        // adding to them.
        s.Cancel(1234);
        for (auto h : {4h, 10h, 24h}) s.Schedule(Reminder(h));
    }

    engine::ServiceScope scope;
    ScratchFolder folder;
    // Shared with the scheduler through its options, so the recorded commands can be read whatever
    // becomes of the scheduler.
    std::shared_ptr<FakeRunner> runner = std::make_shared<FakeRunner>();
};

TEST_F(Reminders, EachScheduleIsATimerOfItsOwnAndCancelStopsThemByName) {
    DesktopNotificationScheduler s(folder.Path(), WithSession());
    Replan(s);
    ASSERT_TRUE(s.WaitIdle(5s));
    EXPECT_EQ(s.CurrentMode(), DesktopNotificationScheduler::Mode::SessionTimers);
    const auto commands = runner->Commands();
    // One question to the manager, one stop for the Cancel and three timers, in the order of the
    // calls.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0], (std::vector<std::string>{"systemctl", "--user", "is-system-running"}));
    // No shell expands the stars: systemctl matches the patterns itself, so one command reaches
    // the identifier's timers whatever their delay.
    EXPECT_EQ(commands[1],
              (std::vector<std::string>{"systemctl", "--user", "stop", "meadowmere-reminder-1234-*.timer",
                                        "meadowmere-reminder-1234-*.service"}));
    // The delay at the end of the unit name keeps the three reminders of one identifier apart. The
    // time is absolute, midnight plus four hours. With --collect systemd forgets a unit even after
    // it failed, which frees its name. The first -- ends the options of systemd-run, the second
    // those of notify-send.
    const std::vector<std::string> fourHours = {"systemd-run",
                                                "--user",
                                                "--collect",
                                                "--quiet",
                                                "--unit=meadowmere-reminder-1234-4h",
                                                "--description=Meadowmere reminder",
                                                "--on-calendar=2027-01-01 04:00:00 UTC",
                                                "--timer-property=AccuracySec=1min",
                                                "--",
                                                "notify-send",
                                                "--app-name=Meadowmere",
                                                "--urgency=normal",
                                                "--",
                                                "Meadowmere",
                                                "Your rewards are waiting! Don't miss them!"};
    EXPECT_EQ(commands[2], fourHours);
    EXPECT_EQ(commands[3][4], "--unit=meadowmere-reminder-1234-10h");
    EXPECT_EQ(commands[3][6], "--on-calendar=2027-01-01 10:00:00 UTC");
    EXPECT_EQ(commands[4][4], "--unit=meadowmere-reminder-1234-24h");
    EXPECT_EQ(commands[4][6], "--on-calendar=2027-01-02 00:00:00 UTC");
    for (auto limit : runner->limits) EXPECT_LE(limit, 5s);
    // The session's timers keep the plan: no file, and nothing shown by the game.
    EXPECT_FALSE(std::filesystem::exists(folder / "reminders.json"));
    FakeHelper helper;
    engine::Services::Refer<DeviceHelper>(helper);
    // The 4h reminder is past due by now, but its timer shows it; a toast would show it a second
    // time.
    s.Update(kNow + 5h);
    EXPECT_TRUE(helper.toasts.empty());
}

TEST_F(Reminders, TextsAreArgumentsCleanedAndBounded) {
    DesktopNotificationScheduler s(folder.Path(), WithSession());
    NotificationParams n = Reminder(4h);
    // The leading dash and the shell syntax have to arrive unchanged: the title is an argument of
    // its own, after the -- that ends the options.
    n.title = "-x $(rm -rf ~); `id`";
    n.text = "line\none\x1b[31m" + std::string(2000, 'a');
    s.Schedule(n);
    ASSERT_TRUE(s.WaitIdle(5s));
    const auto commands = runner->Commands();
    ASSERT_EQ(commands.size(), 2u);
    const auto& c = commands[1];
    EXPECT_EQ(c[c.size() - 2], "-x $(rm -rf ~); `id`");
    // The newline and the escape byte are left out while the printable rest of the colour code
    // stays: 7 characters of lineone and 4 of [31m make 11.
    EXPECT_EQ(c.back().substr(0, 11), "lineone[31m");
    EXPECT_EQ(c.back().size(), DesktopNotificationScheduler::kMaxTextBytes);
}

struct UrgencyCase {
    Importance importance;
    const char* urgency;
};

class ReminderUrgency : public ::testing::TestWithParam<UrgencyCase> {};

// Notification servers usually keep a critical notice up until it is dismissed, so even Max goes
// no higher than normal.
TEST_P(ReminderUrgency, NeverPinsTheNoticeOnScreen) {
    EXPECT_EQ(DesktopNotificationScheduler::Urgency(GetParam().importance), GetParam().urgency);
}

INSTANTIATE_TEST_SUITE_P(Importances, ReminderUrgency,
                         ::testing::Values(UrgencyCase{Importance::Low, "low"},
                                           UrgencyCase{Importance::Default, "normal"},
                                           UrgencyCase{Importance::High, "normal"},
                                           UrgencyCase{Importance::Max, "normal"}));

TEST_F(Reminders, ADelayOutOfRangeIsRefused) {
    DesktopNotificationScheduler s(folder.Path(), WithSession());
    NotificationParams n = Reminder(4h);
    // Zero leaves no time to wait and 31 days is past the longest delay. Both are refused by an
    // exception, and the plan has to stay empty.
    n.delay = 0s;
    EXPECT_THROW(s.Schedule(n), std::runtime_error);
    n.delay = 24h * 31;
    EXPECT_THROW(s.Schedule(n), std::runtime_error);
    EXPECT_TRUE(s.Planned().empty());
}

struct NoManagerCase {
    const char* name;
    std::optional<std::string> sessionMissing;
    ProcessResult managerAnswer;
    std::size_t commandsRun;  // the question to the manager only, if asked at all
};

// Reminders is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in that base a second time.
class RemindersWithoutAManager : public Reminders, public ::testing::WithParamInterface<NoManagerCase> {};

TEST_P(RemindersWithoutAManager, KeepThePlanAndShowADueOneWhileTheGameRuns) {
    runner->managerAnswer = GetParam().managerAnswer;
    FakeHelper helper;
    engine::Services::Refer<DeviceHelper>(helper);
    engine::LogCapture log;
    {
        // The scheduler ends with this block, so the one after it knows only what the plan file
        // says, as after a restart.
        DesktopNotificationScheduler s(folder.Path(), WithSession(GetParam().sessionMissing));
        Replan(s);
        ASSERT_TRUE(s.WaitIdle(5s));
        EXPECT_EQ(s.CurrentMode(), DesktopNotificationScheduler::Mode::PlanFile);
        EXPECT_EQ(runner->Commands().size(), GetParam().commandsRun);
        EXPECT_EQ(log.Count("the plan is kept in"), 1u);
        // A reminder is due from its exact time on: nothing at 3h, one toast at 4h. A second later
        // there is no other, because a shown reminder has left the plan.
        s.Update(kNow + 3h);
        EXPECT_TRUE(helper.toasts.empty());
        s.Update(kNow + 4h);
        EXPECT_EQ(helper.toasts, std::vector<std::string>{"Your rewards are waiting! Don't miss them!"});
        s.Update(kNow + 4h + 1s);
        EXPECT_EQ(helper.toasts.size(), 1u);
        EXPECT_EQ(s.Planned().size(), 2u);
        // Showing one shortened the plan, and the file has to hold the shorter plan before the
        // next scheduler reads it.
        ASSERT_TRUE(s.WaitIdle(5s));
    }
    // The next start finds what is left.
    DesktopNotificationScheduler next(folder.Path(), WithSession(GetParam().sessionMissing));
    const auto planned = next.Planned();
    ASSERT_EQ(planned.size(), 2u);
    // The file keeps the delay as it was asked for and the moment it leads to.
    EXPECT_EQ(planned[0].delay, 10h);
    EXPECT_EQ(planned[0].at, kNow + 10h);
    EXPECT_EQ(planned[1].text, "Your rewards are waiting! Don't miss them!");
    // Away past both: one toast says it.
    ASSERT_TRUE(next.WaitIdle(5s));
    next.Update(kNow + 48h);
    // One toast came from the first scheduler, so two in all means that the 10h and 24h reminders
    // shared one.
    EXPECT_EQ(helper.toasts.size(), 2u);
    EXPECT_TRUE(next.Planned().empty());
}

// The cases differ in how far the question gets. Without a session bus it is not asked, hence 0
// commands. Otherwise it is asked once and is answered with offline, runs into its time limit or
// finds no systemctl to start.
INSTANTIATE_TEST_SUITE_P(
    Sessions, RemindersWithoutAManager,
    ::testing::Values(NoManagerCase{"NoSessionBus", "no session bus", {}, 0},
                      NoManagerCase{"ManagerOffline", std::nullopt, {true, false, 1, "offline\n", ""}, 1},
                      NoManagerCase{"ManagerSilent", std::nullopt, {true, true, -1, "", ""}, 1},
                      NoManagerCase{"NoSystemctl", std::nullopt, {false, false, -1, "", "No such file"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reminders, AFailingCommandIsOnlyLogged) {
    // The manager still answers that it runs, so timers are chosen, and then the stop and the
    // three timers all fail. The message is in the output field, so the log has to quote that.
    runner->other = {true, false, 1, "Failed to start transient timer unit: Unit already exists.\n", ""};
    engine::LogCapture log;
    DesktopNotificationScheduler s(folder.Path(), WithSession());
    Replan(s);
    ASSERT_TRUE(s.WaitIdle(5s));
    EXPECT_TRUE(log.Contains("Unit already exists"));
    EXPECT_EQ(s.Planned().size(), 3u);
}

TEST_F(Reminders, ADamagedPlanIsKeptAside) {
    {
        // The inner block closes the stream, so the text is in the file before the scheduler reads
        // it. It is valid JSON; the negative delay is what gets it refused.
        std::ofstream out(folder / "reminders.json");
        out << R"({"version":1,"reminders":[{"identifier":1234,"delay":-4,"at":5,"title":"","text":""}]})";
    }
    engine::LogCapture log;
    DesktopNotificationScheduler s(folder.Path(), WithoutSession());
    EXPECT_TRUE(s.Planned().empty());
    EXPECT_TRUE(log.Contains("is refused"));
    EXPECT_FALSE(std::filesystem::exists(folder / "reminders.json"));
}

TEST_F(Reminders, AFolderThatCannotBeWrittenFailsNothing) {
    engine::LogCapture log;
    DesktopNotificationScheduler s(folder / "no" / "such", WithoutSession());
    EXPECT_NO_THROW(Replan(s));
    ASSERT_TRUE(s.WaitIdle(5s));
    EXPECT_TRUE(log.Contains("the plan cannot be written"));
    // The plan in memory does not depend on the file, so the three reminders stay planned for this
    // run.
    EXPECT_EQ(s.Planned().size(), 3u);
}

TEST(SpawnProcessRunner, RunsTheProgramWithItsArgumentsAsTheyAre) {
    SpawnProcessRunner runner;
    // A shell would split at the semicolon and run id. Getting the same characters back shows that
    // none is involved.
    const ProcessResult r = runner.Run({"printf", "%s|%s", "a; echo b", "$(id)"}, 5s);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "a; echo b|$(id)");
}

TEST(SpawnProcessRunner, StopsAProgramAtTheLimit) {
    SpawnProcessRunner runner;
    const auto start = std::chrono::steady_clock::now();
    // The shell's own child holds the output open too: the whole group goes.
    const ProcessResult r = runner.Run({"sh", "-c", "sleep 30 & sleep 30"}, 200ms);
    EXPECT_TRUE(r.timedOut);
    // Far above the 200 ms limit, so a slow machine passes, and far below the 30 seconds that a
    // surviving sleep would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(SpawnProcessRunner, SaysWhenThereIsNoSuchProgram) {
    SpawnProcessRunner runner;
    const ProcessResult r = runner.Run({"meadowmere-no-such-program"}, 1s);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
    // An empty command line names no program; it is answered like one that does not exist, without
    // an exception.
    EXPECT_FALSE(runner.Run({}, 1s).started);
}

TEST(SpawnProcessRunner, KeepsABoundedOutput) {
    SpawnProcessRunner runner;
    // More than is kept. The exit code 0 shows that the runner reads on and drops the rest: if it
    // stopped reading, head would block on the full pipe, and if it closed the pipe, head would
    // fail.
    const ProcessResult r = runner.Run({"head", "-c", "200000", "/dev/zero"}, 5s);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.size(), ProcessRunner::kMaxOutputBytes);
}

}  // namespace
}  // namespace platform
