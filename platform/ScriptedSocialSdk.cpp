/*
 * Counts or records each call before it may throw, and holds the start-up callback until
 * FinishInit releases it.
 */
#include "platform/ScriptedSocialSdk.h"

#include <stdexcept>
#include <utility>

namespace platform {

void ScriptedSocialSdk::FailIfTold() const {
    if (_fail) throw std::runtime_error("scripted social SDK failure");
}

bool ScriptedSocialSdk::FinishInit() {
    if (!_waiting) return false;
    _initialized = true;
    // Emptied before the call, so a `done` that calls Init again leaves its new callback waiting.
    std::function<void()> done = std::exchange(_waiting, nullptr);
    done();
    return true;
}

void ScriptedSocialSdk::Init(std::function<void()> done) {
    ++_initCount;
    FailIfTold();
    // An empty `done` becomes a no-op, because an empty _waiting means that no Init waits.
    _waiting = done ? std::move(done) : [] {};
    if (_initAtOnce) FinishInit();
}

void ScriptedSocialSdk::ActivateApp() {
    ++_activateCount;
    FailIfTold();
}

void ScriptedSocialSdk::LogAppEvent(std::string_view name, float valueToSum) {
    _events.push_back({std::string(name), valueToSum});
    FailIfTold();
}

}  // namespace platform
