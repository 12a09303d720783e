/*
 * Reads a JSON document from a file or over http(s) on a worker thread and hands its values to a
 * RemoteConfigTables. FetchAsync asks the tables whether a fetch is due and, if so, starts a
 * thread on RunFetch, which reads, parses, compares the values with the defaults and ends the task
 * in the tables. Service and worker share one Core through a shared_ptr, so a worker can finish
 * after the service is gone. The destructor raises the stop flag before it waits, which is what
 * cuts a running transfer short.
 */
#include "platform/DesktopRemoteConfig.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileReader.h"
#include "platform/RemoteConfigTables.h"
#include "platform/WebLibrary.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace fs = std::filesystem;

// The state shared by the service and its worker. The options and the library hold are const, stop
// is atomic, and the tables are called from both threads without a lock taken here.
struct DesktopRemoteConfig::Core {
    explicit Core(Options o);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    const Options options;
    // The last holder of a core is the service or its worker, whichever ends later.
    const std::shared_ptr<void> library;
    RemoteConfigTables tables;
    // Set when the service goes away: a running transfer gives up at its next progress call.
    std::atomic<bool> stop{false};
};

namespace {

// The outcome of a read. With ok set, text is the document and reason and error mean nothing;
// otherwise reason and error say what went wrong and text is empty.
struct Fetched {
    bool ok = false;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::string error;
    std::string text;
};

Fetched Fail(FetchFailureReason reason, std::string error) {
    return {false, reason, std::move(error), {}};
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// A document over maxBytes fails as Invalid, like one with bad content; a path that is missing,
// unreadable or not a file fails as Error.
Fetched ReadFile(const fs::path& path, std::size_t maxBytes) {
    engine::FileReadResult file = engine::FileReader::Read(path, maxBytes);
    switch (file.Status) {
        case engine::FileReadStatus::Ok:
            return {true, {}, {}, std::move(file.Bytes)};
        case engine::FileReadStatus::Missing:
            return Fail(FetchFailureReason::Error, fmt::format("no document at {}", path.string()));
        case engine::FileReadStatus::NotAFile:
            return Fail(FetchFailureReason::Error,
                        fmt::format("{} is not a file ({})", path.string(), file.Reason));
        case engine::FileReadStatus::TooLarge:
            return Fail(FetchFailureReason::Invalid, fmt::format("{} {}", path.string(), file.Reason));
        // Leaves the switch for the return below, which also answers for a status value that has
        // no case.
        case engine::FileReadStatus::Unreadable:
            break;
    }
    return Fail(FetchFailureReason::Error, fmt::format("{} {}", path.string(), file.Reason));
}

// What the two curl callbacks reach through their user pointer. It lives on the stack of
// ReadAddress, which is long enough because curl_easy_perform returns after the last callback.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

// Takes one received piece of the body. The size is tested before appending, so body never grows
// past maxBytes: with a limit of 262144 and 262000 bytes held, a piece of 200 would make 262200
// and is refused. Returning a count other than the one offered makes curl end the transfer with an
// error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t.body.size() + bytes > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // aborts the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes curl abort. Curl also calls this while no data flows, so a silent
// server does not keep the stop flag from being seen.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

Fetched ReadAddress(const std::string& address, const DesktopRemoteConfig::Options& options,
                    const std::atomic<bool>& stop) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return Fail(FetchFailureReason::Error, "the web request could not be set up");
    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.stop = &stop;
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(options.timeout.count());

    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    // Curl keeps this pointer and writes to it later, so the buffer must outlive the handle.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Worker threads must not get the time-out signal.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // This limit covers the whole transfer, redirects included; the next one covers connecting
    // alone.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this a redirect could lead to a scheme that the first address may not use.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#endif
    // Refuses early when the server states the length; OnBody catches a body whose length was not
    // announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Meadowmere");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default. Without this line OnProgress would not run, and stopping
    // would have to wait for the time-out.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The status has to be read before the clean-up frees the handle; it stays 0 when no answer
    // came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Tested before the general code: a piece refused by OnBody comes back as a write error, which
    // would otherwise be reported as Error instead of Invalid.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Fail(FetchFailureReason::Invalid,
                    fmt::format("{} sent more than {} bytes", address, options.maxBytes));
    if (code != CURLE_OK) {
        // Curl does not fill the buffer for each failure; the general text of the code stands in
        // when it is empty.
        const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return Fail(FetchFailureReason::Error, fmt::format("{} could not be fetched: {}", address, detail));
    }
    // Curl counts an error page as a successful transfer, so a 404 gets here with CURLE_OK and
    // must be turned away by its status.
    if (status < 200 || status > 299)
        return Fail(FetchFailureReason::Error, fmt::format("{} answered with status {}", address, status));
    return {true, {}, {}, std::move(transfer.body)};
}

Fetched ReadDocument(const DesktopRemoteConfig::Options& options, const std::atomic<bool>& stop) {
    const std::string& location = options.location;
    if (location.empty()) return Fail(FetchFailureReason::Error, "no document location is set");
    if (StartsWith(location, "http://") || StartsWith(location, "https://"))
        return ReadAddress(location, options, stop);
    if (StartsWith(location, "file://")) return ReadFile(fs::path(location.substr(7)), options.maxBytes);
    return ReadFile(fs::path(location), options.maxBytes);
}

// Words for ParseDocument's error text. It is called after numbers and strings have been handled,
// so the default is for the remaining kinds.
const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a true/false value";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "not a number or a text";
    }
}

}  // namespace

// The library hold lasts as long as the core, so a detached worker keeps it as well.
DesktopRemoteConfig::Core::Core(Options o) : options(std::move(o)), library(WebLibrary::Hold()) {}

bool DesktopRemoteConfig::CleanUpTransfers() {
    return WebLibrary::CleanUp();
}

// Stops at the first value that is neither number nor text. Entries taken before it stay in
// values, so callers must test ok first: {"a": 1, "b": true} gives ok false and an error about b,
// with a already stored. The reason keeps its default, Invalid.
DesktopRemoteConfig::Document DesktopRemoteConfig::ParseDocument(std::string_view text) {
    Document doc;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        doc.error = fmt::format("the document is not JSON (at byte {})", e.byte);
        return doc;
    } catch (const nlohmann::json::out_of_range&) {
        // A well-formed number too big for a double, such as 1e999, lands here and not in
        // parse_error. Both handlers must stand before the one for their base class.
        doc.error = "the document is not JSON (a number is out of range)";
        return doc;
    } catch (const nlohmann::json::exception&) {
        doc.error = "the document is not JSON";
        return doc;
    }
    if (!json.is_object()) {
        doc.error = "the document is not an object of keys and values";
        return doc;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_number()) {
            // Integers become doubles too, so those beyond 2^53 may be rounded.
            const double number = value.get<double>();
            if (!std::isfinite(number)) {
                doc.error = fmt::format("the value of \"{}\" is not a finite number", key);
                return doc;
            }
            doc.values.insert_or_assign(key, RemoteConfigValue::Number(number));
        } else if (value.is_string()) {
            doc.values.insert_or_assign(key, RemoteConfigValue::Text(value.get<std::string>()));
        } else {
            doc.error = fmt::format("the value of \"{}\" is {}, not a number or a text", key, KindOf(value));
            return doc;
        }
    }
    doc.ok = true;
    return doc;
}

// Each path ends the task in the tables once: canceled, failed or succeeded. The stop flag is
// tested before fetched.ok because an aborted transfer also comes back as a failure and would
// otherwise be recorded as one.
void DesktopRemoteConfig::RunFetch(Core& core) {
    Fetched fetched = ReadDocument(core.options, core.stop);
    // The service is going away: nobody is left to read an outcome, nor should the log hear of it.
    if (core.stop) {
        core.tables.EndTaskOnly(TaskState::Canceled);
        return;
    }
    if (!fetched.ok) {
        core.tables.EndWithFailure(fetched.reason, std::move(fetched.error));
        return;
    }
    DesktopRemoteConfig::Document doc = DesktopRemoteConfig::ParseDocument(fetched.text);
    if (!doc.ok) {
        core.tables.EndWithFailure(doc.reason, fmt::format("{}: {}", core.options.location, doc.error));
        return;
    }
    // An empty key means that the types agree. One mismatch refuses the whole document: if the
    // default is a number and the document holds "fast", the message says the value is a text but
    // its default is a number.
    if (const std::string key = core.tables.FirstMismatch(doc.values); !key.empty()) {
        const bool wantsNumber = core.tables.DefaultOf(key).value_or(RemoteConfigValue{}).IsNumber();
        core.tables.EndWithFailure(
            FetchFailureReason::Invalid,
            fmt::format("{}: the value of \"{}\" is {}, but its default is {}", core.options.location, key,
                        wantsNumber ? "a text" : "a number", wantsNumber ? "a number" : "a text"));
        return;
    }
    engine::Debug::Log("RemoteConfig::Fetched {} values from {}", doc.values.size(), core.options.location);
    core.tables.EndWithSuccess(std::move(doc.values), RemoteClock::now());
}

std::string DesktopRemoteConfig::DefaultLocation() {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // std::string.
    if (const char* variable = std::getenv(std::string(kLocationVariable).c_str());
        variable != nullptr && *variable != '\0')
        return variable;
    return (engine::Application::persistentDataPath() / kFileName).string();
}

DesktopRemoteConfig::DesktopRemoteConfig() : DesktopRemoteConfig(DefaultLocation()) {}

DesktopRemoteConfig::DesktopRemoteConfig(std::string location)
    : DesktopRemoteConfig(Options{std::move(location)}) {}

DesktopRemoteConfig::DesktopRemoteConfig(Options options)
    : _core(std::make_shared<Core>(std::move(options))) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Must come before the join, which could otherwise last as long as the transfer's time-out.
    _core->stop = true;
    std::lock_guard lock(_threadMutex);
    if (!_thread.joinable()) return;
    // Dropped from the fetch's own continuation: the worker holds the state it needs.
    if (_thread.get_id() == std::this_thread::get_id())
        _thread.detach();
    else
        _thread.join();
}

const std::string& DesktopRemoteConfig::Location() const {
    return _core->options.location;
}

void DesktopRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    _core->tables.SetDefaults(defaults);
}

// When the tables say no fetch is needed, their task is returned as it is. Once mustFetch is true
// the task has to be ended by somebody: RunFetch does it, or the handler below if no thread
// starts.
FetchTask DesktopRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    RemoteConfigTables::Begun begun = _core->tables.BeginFetch(cacheExpiration, RemoteClock::now());
    if (!begun.mustFetch) return begun.task;
    std::lock_guard lock(_threadMutex);
    // The previous worker has ended its fetch; at most its continuations are still running.
    if (_thread.joinable()) {
        // Assigning to a std::thread that is still joinable terminates the program, and a thread
        // cannot join itself, so a call from a continuation on the worker detaches it instead.
        if (_thread.get_id() == std::this_thread::get_id())
            _thread.detach();
        else
            _thread.join();
    }
    try {
        // Captures a copy of the shared_ptr and not the service, so the core lives until RunFetch
        // returns.
        _thread = std::thread([core = _core] { RunFetch(*core); });
    } catch (const std::system_error& e) {
        // Without this the task already begun would stay unfinished and its waiters would get no
        // answer.
        _core->tables.EndWithFailure(FetchFailureReason::Error,
                                     fmt::format("no worker thread could be started: {}", e.what()));
    }
    return begun.task;
}

FetchInfo DesktopRemoteConfig::Info() const {
    return _core->tables.Info();
}

bool DesktopRemoteConfig::ActivateFetched() {
    return _core->tables.Activate();
}

RemoteConfigValue DesktopRemoteConfig::GetValue(std::string_view key) const {
    return _core->tables.Get(key);
}

}  // namespace platform
