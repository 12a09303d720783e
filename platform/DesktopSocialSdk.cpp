/*
 * Writes app events as JSON records through a JsonLinesLog and finishes Init through the
 * main-thread queue; the event methods do not look at _initialized, so events sent before Init are
 * appended too.
 */
#include "platform/DesktopSocialSdk.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/MainThreadQueue.h"

namespace platform {

using nlohmann::json;

DesktopSocialSdk::DesktopSocialSdk(const std::filesystem::path& dataFolder) : _log(dataFolder / kFileName) {}

void DesktopSocialSdk::Init(std::function<void()> done) {
    std::weak_ptr<int> alive = _alive;
    // The weak pointer expires with the object, which makes a late turn harmless to it;
    // _initialized is set first, so done already sees IsInitialized as true.
    MainThreadQueue::Post([this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        _initialized = true;
        if (done) done();
    });
}

void DesktopSocialSdk::ActivateApp() {
    json record = {{"name", "activate_app"}};
    _log.Append(record);
}

void DesktopSocialSdk::LogAppEvent(std::string_view name, float valueToSum) {
    // JSON has no infinity or NaN: such a sum is written as null.
    json sum = std::isfinite(valueToSum) ? json(valueToSum) : json(nullptr);
    json record = {{"name", JsonLinesLog::Bounded(name, kMaxNameBytes)}, {"valueToSum", sum}};
    _log.Append(record);
}

}  // namespace platform
