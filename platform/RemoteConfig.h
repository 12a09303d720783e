#pragma once
// The remote configuration service: the game registers built-in defaults, starts a fetch of the
// tuned values (it runs off the main thread), and activates what was fetched. Until a fetch has
// been activated every key answers its default; a key with neither reads as 0 and "".
//
// Every operation may be called from any thread.
#include "platform/FetchTask.h"

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One value, readable as a number and as text whichever form it came in.
class RemoteConfigValue {
public:
    // Static: the key has neither a fetched value nor a default.
    enum class Source { Static, Default, Remote };

    RemoteConfigValue() = default;
    static RemoteConfigValue Number(double value, Source source = Source::Remote);
    static RemoteConfigValue Text(std::string value, Source source = Source::Remote);

    // A number as it is; a text parsed as a whole decimal number, 0 when it is none.
    double DoubleValue() const;
    // A text as it is; a number in its shortest exact form ("25", "2.5"); "" for Static.
    std::string StringValue() const;

    bool IsNumber() const { return std::holds_alternative<double>(_value); }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    Source GetSource() const { return _source; }
    RemoteConfigValue WithSource(Source source) const;

    bool operator==(const RemoteConfigValue&) const = default;

private:
    std::variant<std::monostate, double, std::string> _value;
    Source _source = Source::Static;
};

// Keys in the order the game registers them.
using RemoteDefaults = std::vector<std::pair<std::string, RemoteConfigValue>>;
using RemoteValueMap = std::map<std::string, RemoteConfigValue, std::less<>>;

enum class LastFetchStatus { Success, Failure, Pending };
// Invalid: the document was not usable (or no fetch has ended yet); Error: it could not be
// reached or read; Throttled: the service refused to fetch again so soon.
enum class FetchFailureReason { Invalid, Throttled, Error };

using RemoteClock = std::chrono::system_clock;

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    // Why the last fetch failed, for the log; empty after a success.
    std::string reasonText = "no fetch has ended yet";
    // The end of the last successful fetch; the epoch when there was none.
    RemoteClock::time_point fetchTime{};
    // Meaningful after a throttled fetch only.
    RemoteClock::time_point throttledEndTime{};
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Replaces the defaults; a key listed twice keeps its last value.
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // Starts a fetch. When the last successful fetch is younger than cacheExpiration its values
    // are kept and the task completes at once. Asking while a fetch runs returns that fetch.
    // A fetch that ends with a success completes the task; a failure faults it.
    virtual FetchTask FetchAsync(std::chrono::seconds cacheExpiration) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the last fetched values the current ones; false when nothing new was fetched.
    virtual bool ActivateFetched() = 0;
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
};

std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

}  // namespace platform
