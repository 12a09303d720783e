/*
 * Keeps the planned reminders in a list under _planMutex and hands the slow work to one worker
 * thread through a queue under _mutex. Schedule and Cancel post both a plan write and a command
 * without asking for the mode; the worker settles the mode in Decide before it takes its first
 * job, and RunJob then skips the kind that does not apply. In PlanFile mode the list goes to disk
 * and Update shows what is due, while in SessionTimers mode the commands do the work and Update
 * returns at once.
 */
#include "platform/DesktopNotificationScheduler.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Debug.h"
#include "engine/DurableFile.h"
#include "engine/FileReader.h"
#include "engine/Services.h"
#include "platform/DeviceHelper.h"

namespace platform {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr std::string_view kLog = "Reminders: ";
constexpr int kPlanVersion = 1;
constexpr int64_t kLatestTime = 253402300799;  // the end of the year 9999

// Control characters out, and at most `maxBytes`, cut between two characters.
std::string Clean(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under 0x20, so
        // without the cast all non-ASCII text would be dropped.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        out.push_back(c);
    }
    if (out.size() > maxBytes) {
        // UTF-8 continuation bytes look like 10xxxxxx, so the cut moves back until the first byte
        // left out starts a character. With maxBytes 4 and "abcé" (5 bytes), out[4] is the second
        // byte of é, so the cut becomes 3 and "abc" stays.
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to the usual directories.
    std::string_view rest = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty entry, which a shell reads as the current directory, is passed over.
        if (!dir.empty()) {
            const std::string candidate = fmt::format("{}/{}", dir, program);
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        // The last directory has no colon after it: substr has already taken the whole rest, and
        // the search ends here.
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

// Keeps a command's output to one short piece of a log line. Without a newline, find gives npos
// and the whole text is taken; Clean also drops a carriage return at the end.
std::string FirstLine(std::string_view text) {
    const auto end = text.find('\n');
    return Clean(text.substr(0, end), 200);
}

int64_t ToSeconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(const std::filesystem::path& dataFolder)
    : DesktopNotificationScheduler(dataFolder, Options{}) {}

DesktopNotificationScheduler::DesktopNotificationScheduler(const std::filesystem::path& dataFolder,
                                                           Options options)
    : _planFile(dataFolder / kPlanFileName), _options(std::move(options)) {
    // The defaults are filled in before the thread starts, because the worker calls runner and
    // sessionCheck without testing them.
    if (!_options.runner) _options.runner = std::make_shared<SpawnProcessRunner>();
    if (!_options.sessionCheck) _options.sessionCheck = &CheckSession;
    if (!_options.now) _options.now = [] { return SystemClock::now(); };
    // Must come before the thread starts: Decide may delete the plan file, and a plan write may
    // replace it.
    LoadPlan();
    _worker = std::thread([this] { WorkerLoop(); });
}

DesktopNotificationScheduler::~DesktopNotificationScheduler() {
    {
        // The flag is set under the mutex so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // The worker uses the members through this, so it has to end before they are destroyed.
    if (_worker.joinable()) _worker.join();
}

// The delay is part of the name, so one identifier can have several timers at once. Identifier 2
// with 7200 s ends in "-2-2h" and with 5400 s in "-2-5400s".
std::string DesktopNotificationScheduler::UnitName(int identifier, std::chrono::seconds delay) {
    const long long s = delay.count();
    if (s % 3600 == 0) return fmt::format("meadowmere-reminder-{}-{}h", identifier, s / 3600);
    return fmt::format("meadowmere-reminder-{}-{}s", identifier, s);
}

std::string_view DesktopNotificationScheduler::Urgency(NotificationParams::Importance importance) {
    return importance == NotificationParams::Importance::Low ? "low" : "normal";
}

std::vector<std::string> DesktopNotificationScheduler::ScheduleCommand(const Reminder& r,
                                                                       std::string_view urgency) {
    // The wall-clock time in UTC: the timer is due at that moment whatever the zone, and a
    // laptop suspended past it is reminded when it wakes.
    const std::time_t t = SystemClock::to_time_t(r.at);
    std::tm utc{};
    // gmtime_r fills the caller's own tm, whereas gmtime shares one between threads. A time of
    // 1700000000 s gives "2023-11-14 22:13:20 UTC", 23 characters, which fits the buffer.
    gmtime_r(&t, &utc);
    char when[40];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    // RunJob names the job in its log lines by command[4], so --unit has to stay the fifth item.
    // The first "--" ends the options of systemd-run and the second those of notify-send, so a
    // title that starts with a dash is not taken for an option.
    return {"systemd-run",
            "--user",
            "--collect",
            "--quiet",
            "--unit=" + UnitName(r.identifier, r.delay),
            "--description=Meadowmere reminder",
            std::string("--on-calendar=") + when,
            "--timer-property=AccuracySec=1min",
            "--",
            "notify-send",
            "--app-name=Meadowmere",
            "--urgency=" + std::string(urgency),
            "--",
            r.title,
            r.text};
}

// systemctl itself expands the patterns. The dash after the identifier matters: the pattern for 1
// matches "meadowmere-reminder-1-8h.timer" but not "meadowmere-reminder-12-8h.timer".
std::vector<std::string> DesktopNotificationScheduler::CancelCommand(int identifier) {
    // The timers, and any reminder they started that has not ended (a unit of that name left
    // loaded would refuse the next schedule).
    return {"systemctl", "--user", "stop", fmt::format("meadowmere-reminder-{}-*.timer", identifier),
            fmt::format("meadowmere-reminder-{}-*.service", identifier)};
}

std::optional<std::string> DesktopNotificationScheduler::CheckSession() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // Either the bus address or the manager's socket is enough to go on. With the error_code
    // overload, a directory that cannot be looked into counts as no socket instead of throwing.
    const bool socket = runtime && *runtime &&
                        std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
    if (!(bus && *bus) && !socket) return "the session has no bus and no user service manager";
    for (std::string_view program : {"systemd-run", "systemctl", "notify-send"})
        if (!OnPath(program)) return fmt::format("{} is not installed", program);
    return std::nullopt;
}

// Takes out the identifier's reminders of every delay. Commands run in the order they were posted,
// so a Cancel followed by a Schedule stops the old timers before the new one is made.
void DesktopNotificationScheduler::Cancel(int identifier) {
    {
        std::lock_guard lock(_planMutex);
        std::erase_if(_plan, [&](const Reminder& r) { return r.identifier == identifier; });
    }
    // Called after the lock is released, because EncodePlan takes _planMutex itself and a
    // std::mutex cannot be locked twice by one thread.
    QueuePlanWrite();
    Post({CancelCommand(identifier), {}});
}

void DesktopNotificationScheduler::Schedule(const NotificationParams& n) {
    // Checked before the list or the queue is touched, so a refused delay leaves both as they
    // were. Exactly 30 days is still accepted.
    if (n.delay.count() <= 0 || n.delay > kMaxDelay)
        throw std::runtime_error(fmt::format("a reminder {} s ahead cannot be planned (1 s to {} days)",
                                             n.delay.count(), kMaxDelay.count() / 86400));
    Reminder r;
    r.identifier = n.identifier;
    r.delay = n.delay;
    r.at = _options.now() + n.delay;
    // Cut to the limits that LoadPlan checks, as one field that is too long there refuses the
    // whole plan.
    r.title = Clean(n.title, kMaxTitleBytes);
    r.text = Clean(n.text, kMaxTextBytes);
    {
        std::lock_guard lock(_planMutex);
        // A schedule of the same identifier and delay replaces the earlier one, as its timer does.
        std::erase_if(_plan,
                      [&](const Reminder& p) { return p.identifier == r.identifier && p.delay == r.delay; });
        // Counted after the erase, so a full plan still takes a new schedule for an identifier and
        // delay it already holds. When this throws, nothing was erased and the plan is unchanged.
        if (_plan.size() >= kMaxPlanned)
            throw std::runtime_error(fmt::format("more than {} reminders are planned", kMaxPlanned));
        _plan.push_back(r);
    }
    QueuePlanWrite();
    Post({ScheduleCommand(r, Urgency(n.importance)), {}});
}

// Does nothing while the mode is still being decided; a reminder that falls due then stays in the
// list for a later call. Of those due, the latest wins: with times 100, 200 and 300 and now at
// 250, the one of 200 is shown, 100 and 200 leave the plan and 300 stays.
void DesktopNotificationScheduler::Update(SystemClock::time_point now) {
    if (_mode.load() != Mode::PlanFile) return;
    std::optional<Reminder> due;
    {
        std::lock_guard lock(_planMutex);
        for (const Reminder& r : _plan)
            if (r.at <= now && (!due || r.at >= due->at)) due = r;
        if (!due) return;
        // Several due at once (the game was closed): one toast says it.
        std::erase_if(_plan, [&](const Reminder& r) { return r.at <= now; });
    }
    QueuePlanWrite();
    // The reminder has already left the plan here, so it is not tried again on the next call.
    // Without a helper its text goes to the log, the first time only.
    if (DeviceHelper* helper = engine::Services::Get<DeviceHelper>()) {
        engine::Debug::Log("{}showing the reminder {} due at {}", kLog, due->identifier, ToSeconds(due->at));
        helper->ShowToast(due->text);
    } else if (!_loggedToastMissing) {
        _loggedToastMissing = true;
        engine::Debug::Log("{}a reminder is due but nothing can show it: {}", kLog, due->text);
    }
}

std::vector<DesktopNotificationScheduler::Reminder> DesktopNotificationScheduler::Planned() const {
    std::lock_guard lock(_planMutex);
    return _plan;
}

// An empty queue is not enough: a job leaves the queue before it runs, hence _busy, and before the
// mode is settled no job has run at all. Returns false when the limit passes first.
bool DesktopNotificationScheduler::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, limit,
                          [&] { return _jobs.empty() && !_busy && _mode.load() != Mode::Deciding; });
}

void DesktopNotificationScheduler::Post(Job job) {
    {
        std::lock_guard lock(_mutex);
        // Once the destructor has begun, new jobs are ignored.
        if (_stop) return;
        // Only the newest plan matters: an older write still waiting is dropped.
        if (job.command.empty()) std::erase_if(_jobs, [](const Job& j) { return j.command.empty(); });
        // Commands are kept in order, as each changes timers by itself. With a write and a command
        // waiting, a newer write leaves the command first and itself last.
        _jobs.push_back(std::move(job));
    }
    _wake.notify_all();
}

void DesktopNotificationScheduler::QueuePlanWrite() {
    // The text is made on the caller's thread at this moment, so the worker writes a fixed copy
    // and has no need of _plan. The empty command marks the job as a write.
    Post({{}, EncodePlan()});
}

void DesktopNotificationScheduler::WorkerLoop() {
    Decide();
    {
        // Decide changes _mode without holding _mutex. Taking it here means a WaitIdle that has
        // just seen Deciding is already asleep, and so gets the notification.
        std::lock_guard lock(_mutex);
        _idle.notify_all();
    }
    std::unique_lock lock(_mutex);
    for (;;) {
        // The condition is tested before sleeping, so jobs posted while Decide was running are
        // taken at once.
        _wake.wait(lock, [&] { return _stop || !_jobs.empty(); });
        if (_stop) {
            // At quit the commands not yet run are dropped; the newest plan is still written
            // (a local file, quick).
            std::deque<Job> left = std::move(_jobs);
            _jobs.clear();
            // Unlocked while the file is written, since Post also needs the mutex. Post leaves at
            // most one write waiting, so this loop runs at most one.
            lock.unlock();
            for (const Job& j : left)
                if (j.command.empty()) RunJob(j);
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set before the mutex is released; otherwise WaitIdle could see an empty queue and report
        // idle while the job runs.
        _busy = true;
        lock.unlock();
        RunJob(job);
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

// Runs once, on the worker, because the question to systemctl can take up to commandLimit. The
// cheap checks come first, and any of them failing leads to PlanFile with its reason in the log.
void DesktopNotificationScheduler::Decide() {
    std::string why;
    if (!_options.sessionTimers) {
        why = "this run plans no session timers";
    } else if (auto missing = _options.sessionCheck()) {
        why = *missing;
    } else {
        const ProcessResult r =
            _options.runner->Run({"systemctl", "--user", "is-system-running"}, _options.commandLimit);
        // The printed state decides and not the exit code, since systemctl reports failure for
        // "degraded" and "starting" too.
        const std::string state = FirstLine(r.output);
        // "degraded" only means some other unit of the user failed; timers still work.
        if (r.started && !r.timedOut &&
            (state == "running" || state == "degraded" || state == "starting" || state == "initializing")) {
            _mode = Mode::SessionTimers;
            engine::Debug::Log("{}planned as timers of the user's service manager ({})", kLog, state);
            std::error_code ec;
            // remove returns false when there was no file, and with ec it does not throw on an
            // error, so the line is logged only when a file really went.
            if (std::filesystem::remove(_planFile, ec))
                engine::Debug::Log("{}the plan of an earlier run in {} is dropped", kLog, _planFile.string());
            return;
        }
        // An answer of "offline" is logged as "the user service manager is offline", and no output
        // as "is not there".
        why = r.timedOut ? "the user service manager does not answer"
              : !r.started
                  ? fmt::format("systemctl cannot be run ({})", r.error)
                  : fmt::format("the user service manager is {}", state.empty() ? "not there" : state);
    }
    _mode = Mode::PlanFile;
    engine::Debug::Log("{}{}: the plan is kept in {} and a due reminder shows while the game runs", kLog, why,
                       _planFile.string());
}

void DesktopNotificationScheduler::RunJob(const Job& job) {
    if (job.command.empty()) {
        // With session timers there is no plan file to keep: Decide has removed it, and a write
        // here would bring it back.
        if (_mode.load() != Mode::PlanFile) return;
        // A failed write only costs the copy on disk; Update goes on from the list in memory.
        if (auto error = engine::DurableFile::Replace(_planFile, job.plan))
            engine::Debug::LogWarning("{}the plan cannot be written: {}", kLog, *error);
        return;
    }
    if (_mode.load() != Mode::SessionTimers) return;
    const ProcessResult r = _options.runner->Run(job.command, _options.commandLimit);
    // For a schedule this is the --unit argument and for a cancel the .service pattern; a shorter
    // command is named by its last item.
    const std::string& what = job.command.size() > 4 ? job.command[4] : job.command.back();
    if (!r.started) {
        engine::Debug::LogWarning("{}{} cannot be run: {}", kLog, job.command[0], r.error);
    } else if (r.timedOut) {
        engine::Debug::LogWarning("{}{} ({}) took too long and was stopped", kLog, job.command[0], what);
    } else if (r.exitCode != 0) {
        engine::Debug::LogWarning("{}{} ({}) failed with {}: {}", kLog, job.command[0], what, r.exitCode,
                                  FirstLine(r.output));
    }
}

std::string DesktopNotificationScheduler::EncodePlan() const {
    json list = json::array();
    {
        std::lock_guard lock(_planMutex);
        for (const Reminder& r : _plan) {
            list.push_back({{"identifier", r.identifier},
                            {"delay", r.delay.count()},
                            {"at", ToSeconds(r.at)},
                            {"title", r.title},
                            {"text", r.text}});
        }
    }
    json doc = {{"version", kPlanVersion}, {"reminders", list}};
    // By default dump throws on text that is not valid UTF-8; with replace, the bad bytes become
    // U+FFFD and the plan is still written.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// Takes the plan whole or not at all: one bad reminder empties the list and sends the file to the
// refusal at the end. A missing file is the normal first start and leaves the plan empty.
void DesktopNotificationScheduler::LoadPlan() {
    const engine::FileReadResult read = engine::FileReader::Read(_planFile, kMaxPlanBytes);
    if (read.Missing()) return;
    std::string problem;
    std::vector<Reminder> plan;
    if (!read.Ok()) {
        problem = read.Reason;
    } else {
        // With false as the last argument, broken JSON gives a discarded value, tested below,
        // instead of an exception.
        const json doc = json::parse(read.Bytes, nullptr, false);
        const auto text = [](const json& o, const char* key, std::size_t max, std::string& out) {
            const auto it = o.find(key);
            if (it == o.end() || !it->is_string() || it->get_ref<const std::string&>().size() > max)
                return false;
            out = it->get<std::string>();
            return true;
        };
        // Both bounds are included. A value written as 5.0 is refused, because the parser stores
        // it as a floating-point number.
        const auto number = [](const json& o, const char* key, int64_t lo, int64_t hi, int64_t& out) {
            const auto it = o.find(key);
            if (it == o.end() || !it->is_number_integer()) return false;
            out = it->get<int64_t>();
            return out >= lo && out <= hi;
        };
        if (doc.is_discarded() || !doc.is_object()) {
            problem = "it is not a JSON object";
        } else if (!doc.contains("version") || doc["version"] != kPlanVersion) {
            problem = "its version is not 1";
        } else if (!doc.contains("reminders") || !doc["reminders"].is_array() ||
                   doc["reminders"].size() > kMaxPlanned) {
            problem = fmt::format("reminders is not a list of at most {}", kMaxPlanned);
        } else {
            for (const json& o : doc["reminders"]) {
                Reminder r;
                int64_t id = 0, delay = 0, at = 0;
                if (!o.is_object() || !number(o, "identifier", INT32_MIN, INT32_MAX, id) ||
                    !number(o, "delay", 1, kMaxDelay.count(), delay) ||
                    !number(o, "at", 0, kLatestTime, at) || !text(o, "title", kMaxTitleBytes, r.title) ||
                    !text(o, "text", kMaxTextBytes, r.text)) {
                    // Each reminder before this one was added to the plan, so its size is the
                    // index of the bad one, counted from 0. The message has to be made before the
                    // clear.
                    problem = fmt::format("reminder {} has a field missing or out of range", plan.size());
                    plan.clear();
                    break;
                }
                r.identifier = static_cast<int>(id);
                r.delay = std::chrono::seconds(delay);
                r.at = SystemClock::time_point(std::chrono::seconds(at));
                plan.push_back(std::move(r));
            }
        }
    }
    if (problem.empty()) {
        std::lock_guard lock(_planMutex);
        _plan = std::move(plan);
        return;
    }
    // Moved out of the way so that the next write of the plan does not replace what could not be
    // read.
    const std::filesystem::path aside = engine::DurableFile::KeepAside(_planFile);
    engine::Debug::LogWarning(
        "{}the plan {} is refused ({}); {}", kLog, _planFile.string(), problem,
        aside.empty() ? std::string("it cannot be moved aside") : "it is kept as " + aside.string());
}

}  // namespace platform
