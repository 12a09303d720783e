#pragma once
// The web requests of the desktop game, through libcurl, each on a worker thread of its own.
// A worker hands its answer to the main-thread queue, so the answer ends on the main thread,
// between frames. A cancelled request stops its transfer within a few hundredths of a second.
//
// Nothing waits on a worker for long: when the service goes, it cancels what runs and waits
// for the workers at most kStopWait; a worker still busy then (a name lookup that will not
// end) is left to finish on its own, holding only what it needs.
#include <chrono>
#include <memory>

#include "platform/WebRequest.h"

namespace platform {

class DesktopWebRequest : public WebRequestService {
public:
    static constexpr std::chrono::milliseconds kStopWait{1000};

    DesktopWebRequest();
    ~DesktopWebRequest() override;
    DesktopWebRequest(const DesktopWebRequest&) = delete;
    DesktopWebRequest& operator=(const DesktopWebRequest&) = delete;

    WebRequest Get(std::string_view address, const WebRequestLimits& limits = {}) override;

    // Workers still running (for tests).
    int Running() const;

private:
    struct Workers;
    std::shared_ptr<Workers> _workers;
};

}  // namespace platform
