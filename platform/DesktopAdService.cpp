/*
 * Runs ad breaks through the presenter found on engine::Services and raises an event when a
 * rewarded video is watched to its end. Both show calls check that a break may start, fill in an
 * AdBreak and pass it to Present, which marks it as showing and gives the card a callback; that
 * callback leads to Ended, which frees the service for the next break. Neither kind shows until
 * Initialize has been called and its queued work has run. Banners are separate, a map of shown
 * flags by identifier.
 */
#include "platform/DesktopAdService.h"

#include <stdexcept>
#include <string>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = "DesktopAds: ";

std::string_view KindName(AdBreak::Kind kind) {
    return kind == AdBreak::Kind::RewardedVideo ? "rewarded video" : "interstitial";
}

std::string_view EndName(AdBreakEnd end) {
    switch (end) {
        case AdBreakEnd::Completed:
            return "watched to the end";
        case AdBreakEnd::Closed:
            return "closed early";
        case AdBreakEnd::Skipped:
            return "skipped";
    }
    return "ended";
}

}  // namespace

bool DesktopAdService::FillFromVariable(const char* value) {
    if (value == nullptr || *value == '\0') return true;
    const std::string_view v(value);
    if (v == "fill") return true;
    if (v == "nofill") return false;
    // The match is exact, so "NoFill" also ends up here and leaves ads filled; at most 32
    // characters of the value are logged.
    engine::Debug::LogWarning("{}{}={} is neither fill nor nofill: ads are filled", kPrefix, kFillVariable,
                              v.substr(0, 32));
    return true;
}

// The variable is not read here: its answer counts only if the caller puts it in Options.
DesktopAdService::DesktopAdService() : DesktopAdService(Options{}) {}

DesktopAdService::DesktopAdService(Options options) : _options(options) {
    engine::Debug::Log("{}ad breaks are {}", kPrefix, _options.fill ? "filled" : "not filled (no fill)");
}

DesktopAdService::~DesktopAdService() = default;

void DesktopAdService::Initialize(bool userConsent) {
    engine::Debug::Log("{}starting (personalised ads {})", kPrefix, userConsent ? "allowed" : "refused");
    // A second call, while starting or after, posts nothing, so OnInitialized is raised at most
    // once.
    if (_initialized || _initializing) return;
    _initializing = true;
    // Captured weakly because a shared copy in the queued work would keep the token alive, and
    // expired() could never tell that the service is gone.
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        // Both flags change before the event, so a handler that asks for a video at once finds the
        // service started.
        _initializing = false;
        _initialized = true;
        OnInitialized.Invoke();
    });
}

bool DesktopAdService::IsRewardedVideoAvailable(int placement) const {
    (void)placement;
    return _options.fill && _initialized && !Showing();
}

void DesktopAdService::LoadRewardedVideo(int placement) {
    // Nothing is stored either way; IsRewardedVideoAvailable works out readiness afresh.
    if (!_options.fill) {
        engine::Debug::Log("{}no video to load for placement {} (no fill)", kPrefix, placement);
        return;
    }
    engine::Debug::Log("{}a rewarded video for placement {} is ready", kPrefix, placement);
}

void DesktopAdService::ShowRewardedVideo(int placement) {
    // A refusal raises no event, so a caller waiting for completion hears nothing.
    if (!IsRewardedVideoAvailable(placement)) {
        engine::Debug::Log("{}no rewarded video is ready for placement {}", kPrefix, placement);
        return;
    }
    AdBreak ad;
    ad.kind = AdBreak::Kind::RewardedVideo;
    ad.placement = placement;
    ad.seconds = _options.rewardedSeconds;
    ad.skipAfter = 0.0f;  // the close control is there from the start; closing pays nothing
    Present(ad);
}

void DesktopAdService::ShowInterstitial(int placement) {
    if (!_options.fill) {
        engine::Debug::Log("{}no interstitial for placement {} (no fill)", kPrefix, placement);
        return;
    }
    if (!_initialized) {
        engine::Debug::Log("{}no interstitial for placement {}: the service has not started", kPrefix,
                           placement);
        return;
    }
    if (Showing()) {
        engine::Debug::Log("{}no interstitial for placement {}: a break is showing", kPrefix, placement);
        return;
    }
    AdBreak ad;
    ad.kind = AdBreak::Kind::Interstitial;
    ad.placement = placement;
    ad.seconds = _options.interstitialSeconds;
    // By default the skip control appears after 3 of the 5 seconds.
    ad.skipAfter = _options.skipAfter;
    Present(ad);
}

bool DesktopAdService::Present(const AdBreak& ad) {
    AdBreakPresenter* presenter = engine::Services::Get<AdBreakPresenter>();
    if (!presenter) {
        engine::Debug::Log("{}nothing can show the {} of placement {}", kPrefix, KindName(ad.kind),
                           ad.placement);
        return false;
    }
    if (_showing) engine::Debug::Log("{}the card of the last break went away without ending it", kPrefix);
    // Set before the presenter is called: a card that ended the break inside its own Present would
    // otherwise leave the flag stuck on.
    _showing = true;
    _card = presenter;
    // If break 1 was given up and break 2 is running, a late end from card 1 carries 1 against 2
    // and is dropped.
    const uint64_t id = ++_break;
    std::weak_ptr<int> alive = _alive;
    // Shared, since copies of the callback must see one flag.
    auto ended = std::make_shared<bool>(false);
    const bool shown = presenter->Present(ad, [this, alive, ad, ended, id](AdBreakEnd end) {
        // Once per break, however often the card reports its end; a break given up is over.
        if (alive.expired() || *ended) return;
        *ended = true;
        if (id == _break) Ended(ad, end);
    });
    if (!shown) {
        *ended = true;
        _showing = false;
        engine::Debug::Log("{}the {} of placement {} cannot be shown now", kPrefix, KindName(ad.kind),
                           ad.placement);
        return false;
    }
    engine::Debug::Log("{}showing the {} of placement {}", kPrefix, KindName(ad.kind), ad.placement);
    return true;
}

bool DesktopAdService::Showing() const {
    // A card that went away (a scene left mid-break) ends nothing any more: its break is over.
    return _showing && engine::Services::Get<AdBreakPresenter>() == _card;
}

void DesktopAdService::Ended(const AdBreak& ad, AdBreakEnd end) {
    // Cleared before the event, so a handler can start another break without its flag being wiped
    // here.
    _showing = false;
    engine::Debug::Log("{}the {} of placement {} was {}", kPrefix, KindName(ad.kind), ad.placement,
                       EndName(end));
    if (ad.kind == AdBreak::Kind::RewardedVideo && end == AdBreakEnd::Completed)
        OnRewardedVideoCompleted.Invoke();
}

bool DesktopAdService::BannerShown(int id) const {
    const auto it = _banners.find(id);
    return it != _banners.end() && it->second;
}

void DesktopAdService::CreateBanner(int id) {
    // An identifier already present keeps its entry, shown flag included.
    _banners.emplace(id, false);
    engine::Debug::Log("{}banner view {} made (banners are not drawn here)", kPrefix, id);
}

void DesktopAdService::ShowBanner(int id, int placement) {
    const auto it = _banners.find(id);
    if (it == _banners.end()) {
        engine::Debug::Log("{}no banner view {} to show", kPrefix, id);
        return;
    }
    it->second = true;
    engine::Debug::Log("{}banner {} shown at placement {} (not drawn)", kPrefix, id, placement);
}

void DesktopAdService::HideBanner(int id) {
    const auto it = _banners.find(id);
    // Stricter than ShowBanner, which only logs an unknown identifier.
    if (it == _banners.end()) throw std::runtime_error("no banner view " + std::to_string(id));
    it->second = false;
    engine::Debug::Log("{}banner {} hidden", kPrefix, id);
}

}  // namespace platform
