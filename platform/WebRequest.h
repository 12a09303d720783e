#pragma once
// A GET of a plain text from an http(s) address (the consent screen's privacy text). The answer
// comes later, as a task that a routine waits for on the main thread; a request can be
// cancelled at any moment, and a cancelled one ends at once as Canceled and never brings a text.
//
// What counts as an answer: status 200, a Content-Type of text/plain, a body within the size
// limit, reached in time through at most a few redirects, each to an http or https address.
// Anything else ends as a failure with its reason, for the log. What arrives is only bytes: the
// caller decides whether it is a text it may show.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Task.h"

namespace platform {

enum class WebFailure {
    None,
    Address,      // not an http(s) address, or a redirect to another scheme
    Network,      // no connection, no such host, a broken transfer
    TimedOut,     // the time limit ran out
    TooLarge,     // more than the size limit
    Status,       // an answer other than 200
    ContentType,  // not text/plain
    Redirects,    // more redirects than allowed (a loop)
    Canceled,
};
std::string_view ToString(WebFailure failure);

struct WebResponse {
    WebFailure failure = WebFailure::None;
    std::string text;    // the body, when there is no failure
    std::string reason;  // what went wrong, for the log
    long status = 0;     // the last HTTP status seen, 0 before any
    bool Ok() const { return failure == WebFailure::None; }

    static WebResponse Text(std::string body);
    static WebResponse Failed(WebFailure failure, std::string reason, long status = 0);
};

struct WebRequestLimits {
    std::chrono::milliseconds timeout{5000};  // the whole transfer, redirects included
    std::size_t maxBytes = 16 * 1024;
    int maxRedirects = 3;
};

// One request: its answer, and the way to call it off. Copies are the same request.
class WebRequest {
public:
    // No request: its answer is ended already, with nothing.
    WebRequest() = default;
    // A request whose answer the service gives through `source`.
    explicit WebRequest(engine::TaskSource<WebResponse> source);

    bool Valid() const { return _state != nullptr; }
    engine::Task<WebResponse> Answer() const;
    bool Done() const;
    // Ends the answer as Canceled (unless it has ended) and tells the service to stop.
    void Cancel() const;
    bool Canceled() const;

    // For the service: ends the answer, unless it was cancelled first; false when it had ended.
    bool Finish(WebResponse response) const;

private:
    struct State {
        engine::TaskSource<WebResponse> source;
        std::atomic<bool> canceled{false};
    };
    std::shared_ptr<State> _state;
};

class WebRequestService {
public:
    static constexpr std::size_t kMaxAddressBytes = 2048;

    virtual ~WebRequestService() = default;
    // Starts a GET of `address`. An address that CheckAddress refuses ends at once as Address.
    virtual WebRequest Get(std::string_view address, const WebRequestLimits& limits = {}) = 0;

    // Why an address is not fetched (empty when it may be): an http:// or https:// address with
    // a host, without blanks or control characters, of at most kMaxAddressBytes.
    static std::string CheckAddress(std::string_view address);
    // Whether a Content-Type names plain text: "text/plain", in any case, with any parameters.
    static bool IsPlainText(std::string_view contentType);
};

}  // namespace platform
