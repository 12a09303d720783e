/*
 * Counts the holds on libcurl's global state under one mutex. Hold sets the library up when it is
 * not ready; letting go of a hold only lowers the count, and CleanUp alone tears the library down.
 */
#include "platform/WebLibrary.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/Debug.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    int holds = 0;
    bool ready = false;
};

// Never destroyed: a service held by another static may end after this file's statics.
State& TheState() {
    static auto* state = new State;
    return *state;
}

}  // namespace

std::shared_ptr<void> WebLibrary::Hold() {
    State& s = TheState();
    {
        std::lock_guard lock(s.mutex);
        // A failed set-up leaves `ready` false, so the next Hold tries again; this hold is counted
        // all the same.
        if (!s.ready) s.ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        ++s.holds;
    }
    // The pointer is null but the deleter still runs when the last copy goes, so copies of one
    // hold count once. A hold tests as false, so it can't be checked for success that way.
    return std::shared_ptr<void>(nullptr, [](void*) {
        State& st = TheState();
        std::lock_guard lock(st.mutex);
        --st.holds;
    });
}

bool WebLibrary::CleanUp() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.holds > 0) {
        engine::Debug::LogWarning("{} web transfer(s) still running; the web library is left set up",
                                  s.holds);
        return false;
    }
    // Skipped when no set-up succeeded, as libcurl's clean-up must pair with a successful init.
    if (s.ready) curl_global_cleanup();
    s.ready = false;
    return true;
}

}  // namespace platform
