/*
 * Plays the web for a test: Get records each request and ends it from the stored answers, or
 * leaves it open for Answer. The recorded copy and the returned one share their state, so ending
 * either ends both.
 */
#include "platform/ScriptedWebRequest.h"

#include <utility>

namespace platform {

void ScriptedWebRequest::AnswerWith(std::string address, WebResponse response) {
    // A second answer for an address replaces the first; requests already waiting are not touched.
    for (auto& [a, r] : _answers)
        if (a == address) {
            r = std::move(response);
            return;
        }
    _answers.emplace_back(std::move(address), std::move(response));
}

int ScriptedWebRequest::Answer(std::string_view address, const WebResponse& response) {
    int answered = 0;
    // Finish refuses a request that has ended or was cancelled, so only those ended by this call
    // are counted.
    for (const Asked& a : _asked)
        if (a.address == address && a.request.Finish(response)) ++answered;
    return answered;
}

int ScriptedWebRequest::Waiting() const {
    int waiting = 0;
    for (const Asked& a : _asked)
        if (!a.request.Done()) ++waiting;
    return waiting;
}

WebRequest ScriptedWebRequest::Get(std::string_view address, const WebRequestLimits& limits) {
    WebRequest request{engine::TaskSource<WebResponse>{}};
    // Recorded before the address check, so a refused request shows up in Requests() too.
    _asked.push_back({std::string(address), limits, request});
    if (const std::string why = CheckAddress(address); !why.empty()) {
        request.Finish(WebResponse::Failed(WebFailure::Address, why));
        return request;
    }
    for (const auto& [a, r] : _answers)
        if (a == address) {
            request.Finish(r);
            break;
        }
    return request;
}

}  // namespace platform
