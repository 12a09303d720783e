/*
 * Carries one GET's outcome from the service to its caller. Copies of a request share a state with
 * the task source and a cancel flag; the service ends it through Finish, the caller through
 * Cancel, and the first result stands. The address and content type checks here are shared by the
 * services that fetch.
 */
#include "platform/WebRequest.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

namespace platform {

std::string_view ToString(WebFailure failure) {
    switch (failure) {
        case WebFailure::None:
            return "none";
        case WebFailure::Address:
            return "address refused";
        case WebFailure::Network:
            return "network error";
        case WebFailure::TimedOut:
            return "timed out";
        case WebFailure::TooLarge:
            return "too large";
        case WebFailure::Status:
            return "status not 200";
        case WebFailure::ContentType:
            return "not plain text";
        case WebFailure::Redirects:
            return "too many redirects";
        case WebFailure::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "failed";
}

WebResponse WebResponse::Text(std::string body) {
    WebResponse r;
    r.text = std::move(body);
    r.status = 200;
    return r;
}

WebResponse WebResponse::Failed(WebFailure failure, std::string reason, long status) {
    WebResponse r;
    r.failure = failure;
    r.reason = std::move(reason);
    r.status = status;
    return r;
}

WebRequest::WebRequest(engine::TaskSource<WebResponse> source) : _state(std::make_shared<State>()) {
    _state->source = std::move(source);
}

engine::Task<WebResponse> WebRequest::Answer() const {
    return _state ? _state->source.GetTask() : engine::Task<WebResponse>{};
}

bool WebRequest::Done() const {
    // A request without state counts as done, so code waiting on a default one doesn't wait
    // forever.
    return !_state || _state->source.GetTask().IsCompleted();
}

void WebRequest::Cancel() const {
    if (!_state) return;
    // Set before the result, so that a Finish on another thread that sees the flag gives up, and
    // whoever wakes on the answer already finds Canceled() true.
    _state->canceled = true;
    // When the answer had already ended, it stays as it was, though Canceled() is true from now
    // on.
    _state->source.SetResult(WebResponse::Failed(WebFailure::Canceled, "the request was cancelled"));
}

bool WebRequest::Canceled() const {
    return _state && _state->canceled.load();
}

bool WebRequest::Finish(WebResponse response) const {
    if (!_state || _state->canceled) return false;
    // A Cancel may slip in after the check above; the source then decides which result came first.
    return _state->source.SetResult(std::move(response));
}

std::string WebRequestService::CheckAddress(std::string_view v) {
    if (v.empty()) return "no address is set";
    if (v.size() > kMaxAddressBytes) return fmt::format("longer than {} characters", kMaxAddressBytes);
    if (!v.starts_with("https://") && !v.starts_with("http://")) return "must begin with https:// or http://";
    for (unsigned char c : v)
        if (c <= ' ' || c >= 0x7f) return "must hold no blank or control character";
    const std::string_view host = v.substr(v.find("://") + 3);
    if (host.empty() || host.front() == '/' || host.front() == '?' || host.front() == '#')
        return "names no host";
    return {};
}

bool WebRequestService::IsPlainText(std::string_view contentType) {
    // Without a ';' the find gives npos and the whole string is kept. "Text/Plain; charset=utf-8"
    // is cut to its first 10 characters.
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    size_t begin = 0;
    size_t end = type.size();
    while (begin < end && (type[begin] == ' ' || type[begin] == '\t')) ++begin;
    while (end > begin && (type[end - 1] == ' ' || type[end - 1] == '\t')) --end;
    constexpr std::string_view kPlain = "text/plain";
    // The lengths must match first: this keeps the loop below inside `type` and refuses longer
    // names such as "text/plainer".
    if (end - begin != kPlain.size()) return false;
    for (size_t i = 0; i < kPlain.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(type[begin + i])) != kPlain[i]) return false;
    return true;
}

}  // namespace platform
