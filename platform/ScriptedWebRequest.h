#pragma once
// A web request service for tests: it records every request, answers an address at once when a
// test has said what it answers, and otherwise keeps the request waiting until the test answers
// it (or it is cancelled).
#include <string>
#include <string_view>
#include <vector>

#include "platform/WebRequest.h"

namespace platform {

class ScriptedWebRequest : public WebRequestService {
public:
    struct Asked {
        std::string address;
        WebRequestLimits limits;
        WebRequest request;
    };

    // Every later request of `address` is answered at once with `response`.
    void AnswerWith(std::string address, WebResponse response);
    // Answers the waiting requests of `address`; how many were answered.
    int Answer(std::string_view address, const WebResponse& response);

    const std::vector<Asked>& Requests() const { return _asked; }
    // Requests not yet answered nor cancelled.
    int Waiting() const;

    WebRequest Get(std::string_view address, const WebRequestLimits& limits = {}) override;

private:
    std::vector<std::pair<std::string, WebResponse>> _answers;
    std::vector<Asked> _asked;
};

}  // namespace platform
