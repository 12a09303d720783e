/*
 * Stands in for an ad service with a call log and sets of identifiers. Requests that are logged go
 * into the log before they take effect, so one that throws or raises an event is already counted.
 * Events come from the test's own calls, or from inside Initialize and ShowRewardedVideo when the
 * matching switch is on.
 */
#include "platform/ScriptedAdService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

void ScriptedAdService::SetRewardedVideoAvailable(int placement, bool available) {
    if (available) {
        _available.insert(placement);
    } else {
        _available.erase(placement);
    }
}

void ScriptedAdService::FinishInitialization() {
    // Set before the event, so a handler that asks IsInitialized gets true.
    _initialized = true;
    OnInitialized.Invoke();
}

void ScriptedAdService::CompleteRewardedVideo() {
    OnRewardedVideoCompleted.Invoke();
}

int ScriptedAdService::Count(CallKind kind) const {
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.kind == kind; }));
}

int ScriptedAdService::Count(CallKind kind, int value) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), Call{kind, value}));
}

std::vector<int> ScriptedAdService::Placements(CallKind kind) const {
    std::vector<int> out;
    for (const Call& c : _calls)
        if (c.kind == kind) out.push_back(c.value);
    return out;
}

void ScriptedAdService::ClearCalls() {
    // Only the record is emptied: available placements, banners and the last consent stay.
    _calls.clear();
    _availabilityQueries = 0;
}

void ScriptedAdService::Initialize(bool userConsent) {
    _calls.push_back({CallKind::Initialize, userConsent ? 1 : 0});
    _lastConsent = userConsent;
    if (_initializeAtOnce) FinishInitialization();
}

bool ScriptedAdService::IsRewardedVideoAvailable(int placement) const {
    // Availability checks are counted here and not logged as calls. ShowRewardedVideo looks in the
    // set directly, so it adds nothing to this count.
    ++_availabilityQueries;
    return _available.contains(placement);
}

void ScriptedAdService::LoadRewardedVideo(int placement) {
    _calls.push_back({CallKind::LoadRewardedVideo, placement});
}

void ScriptedAdService::ShowRewardedVideo(int placement) {
    _calls.push_back({CallKind::ShowRewardedVideo, placement});
    if (_completeOnShow && _available.contains(placement)) CompleteRewardedVideo();
}

void ScriptedAdService::ShowInterstitial(int placement) {
    _calls.push_back({CallKind::ShowInterstitial, placement});
}

void ScriptedAdService::CreateBanner(int id) {
    _calls.push_back({CallKind::CreateBanner, id});
    _banners.insert(id);
}

void ScriptedAdService::ShowBanner(int id, int placement) {
    _calls.push_back({CallKind::ShowBanner, placement});
    // A banner never created is logged but not marked as shown.
    if (_banners.contains(id)) _shownBanners.insert(id);
}

void ScriptedAdService::HideBanner(int id) {
    _calls.push_back({CallKind::HideBanner, id});
    // Throwing before the erase leaves a shown banner marked as shown.
    if (_failHide || !_banners.contains(id)) throw std::runtime_error("no banner view " + std::to_string(id));
    _shownBanners.erase(id);
}

}  // namespace platform
