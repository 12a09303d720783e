/*
 * Turns the game's ad, banner, rating and feedback requests into calls on the ad service, the
 * device helper and the platform's URL opener. What must last between calls sits in one state
 * record on the service locator, while the services are looked up anew for each call, so a missing
 * one leads to a log line or a quiet return. A rewarded video runs in two halves: the request
 * stores the listener and connects the completion handler, and the completion later reads that
 * listener back from the record. A banner must be created before it can be shown or hidden.
 * Interstitials and banners first check the ads-removed preference; rewarded videos do not.
 */
#include "game/services/AdsUtility.h"

#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "game/core/GameConstants.h"
#include "game/locale/EnglishTexts.h"
#include "game/services/AdsManager.h"
#include "platform/AdService.h"
#include "platform/DeviceHelper.h"
#include "platform/StorePage.h"

namespace game {

namespace {

constexpr std::size_t kMaxAddressBytes = 512;

struct AdsUtilityState {
    // Interstitial requests counted since the last one turned into the exit placement.
    int CPCheck = 0;
    engine::Ref<engine::Object> RewardedcallbackObj;
    // Empty until SetBannerViews runs; showBanner and hideBanner do nothing on the service without
    // it.
    std::optional<int> bannerView;
    // The completion handler, connected to this service exactly once.
    engine::ScopedConnection completed;
    const platform::AdService* completedOn = nullptr;
    std::optional<std::string> feedbackAddress;
};

AdsUtilityState& State() {
    if (auto* s = engine::Services::Get<AdsUtilityState>()) return *s;
    return engine::Services::Emplace<AdsUtilityState>();
}

platform::AdService* Service() {
    return engine::Services::Get<platform::AdService>();
}

platform::DeviceHelper* Device() {
    return engine::Services::Get<platform::DeviceHelper>();
}

// An address from a setting: bounded, one line, else the default.
std::string Setting(const std::optional<std::string>& set, const char* environment,
                    std::string_view fallback) {
    // A value set in code wins over the environment, and the environment over the fallback.
    if (set) return *set;
    if (const char* value = std::getenv(environment)) {
        const std::string_view v(value);
        // 512 bytes still pass and 513 do not. A refused value is logged and the fallback is
        // returned, so a line break cannot get in from the environment.
        if (!v.empty() && v.size() <= kMaxAddressBytes && v.find_first_of("\r\n") == std::string_view::npos)
            return std::string(v);
        AdsUtility::log(fmt::format("{} is not an address; {} is used", environment, fallback));
    }
    return std::string(fallback);
}

}  // namespace

void AdsUtility::log(std::string_view msg) {
    engine::Debug::Log(fmt::format("AdUtilities : {}", msg));
}

int AdsUtility::CPCheck() {
    return State().CPCheck;
}

bool AdsUtility::HasBannerView() {
    return State().bannerView.has_value();
}

engine::Object* AdsUtility::RewardedListener() {
    return State().RewardedcallbackObj.Get();
}

void AdsUtility::ListenerGone(const engine::Object* listener) {
    AdsUtilityState& s = State();
    // Cleared only if it is still the registered one, so an object that goes away late does not
    // drop a listener registered after it.
    if (s.RewardedcallbackObj.Get() == listener) s.RewardedcallbackObj = nullptr;
}

// ---- interstitials ----------------------------------------------------------------------

void AdsUtility::showAd(int index) {
    AdsUtilityState& s = State();
    // Counted before the ads-removed check, so a request that shows nothing counts too.
    ++s.CPCheck;
    if (areAdsRemoved()) {
        log("Ads Are Removed. No Ads will be Shown.");
        return;
    }
    platform::AdService* ads = Service();
    // With ads on and the count at 0, requests for placement 2 go out as 2, 2, 0; the third resets
    // the count and the cycle starts again.
    if (s.CPCheck == 3) {
        if (ads) ads->ShowInterstitial(kExitPlacement);
        log("Showing CP");
        s.CPCheck = 0;
    } else {
        if (ads) ads->ShowInterstitial(index);
        log("Showing Normal Ad from Mediation.");
    }
    if (!ads) log("no ad service: nothing is shown");
}

void AdsUtility::showExitAd() {
    if (platform::DeviceHelper* device = Device()) {
        device->ShowExitDialog();
    } else {
        log("no device helper: no exit dialog");
    }
    // Asked for whether or not a dialog could be shown, and counted by showAd like any other
    // interstitial.
    showAd(kExitPlacement);
}

// ---- rewarded videos --------------------------------------------------------------------

void AdsUtility::showRewardedVideo(engine::Object* listener) {
    log("Rewarded Button Clicked... showRewardedVideo");
    platform::AdService* ads = Service();
    if (ads && ads->IsRewardedVideoAvailable(kRewardedPlacement)) {
        AdsUtilityState& s = State();
        // A null listener leaves the earlier one registered; an object of another type clears it.
        if (listener)
            s.RewardedcallbackObj = dynamic_cast<RewardedVideoListenrer*>(listener) ? listener : nullptr;
        // Off, then on again: one handler, whatever was connected before.
        s.completed.Disconnect();
        // Connected before the video is shown, so that its completion finds the handler in place.
        s.completed = ads->OnRewardedVideoCompleted.Connect([] { internalRewardedComplete(); });
        s.completedOn = ads;
        ads->ShowRewardedVideo(kRewardedPlacement);
        return;
    }
    // Nothing is ready, so a load is asked for, which may let a later press succeed; this press
    // only gets the toast, and the registered listener stays as it was.
    if (ads) ads->LoadRewardedVideo(kRewardedPlacement);
    log("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
    const std::string toast = LocalisedText(GameConstants::TOAST_NOVIDEO);
    if (platform::DeviceHelper* device = Device()) {
        device->ShowToast(toast);
    } else {
        log("no device helper: " + toast);
    }
}

void AdsUtility::internalRewardedComplete() {
    log("Rewarded Video Complete User Shall be rewarded");
    // The cast gives null both when nothing is registered and when the object is no listener, so
    // one check covers both.
    auto* listener = dynamic_cast<RewardedVideoListenrer*>(State().RewardedcallbackObj.Get());
    if (!listener) {
        log("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.");
        return;
    }
    listener->RewardedVideoComplete();
    if (platform::AdService* ads = Service()) ads->LoadRewardedVideo(kRewardedPlacement);
}

// ---- banner -----------------------------------------------------------------------------

void AdsUtility::SetBannerViews() {
    AdsUtilityState& s = State();
    // The record's own hash: any number that names this one banner.
    const int id = static_cast<int>(std::hash<const void*>{}(&s) & 0x7fffffff);
    // Kept even when there is no ad service. The same record hashes to the same number, so a
    // repeated call names the same banner; the mask clears the sign bit and keeps the id from
    // being negative.
    s.bannerView = id;
    if (platform::AdService* ads = Service()) ads->CreateBanner(id);
}

void AdsUtility::showBanner() {
    if (areAdsRemoved()) return;
    AdsUtilityState& s = State();
    platform::AdService* ads = Service();
    if (!s.bannerView || !ads) {
        log("no banner view: no banner");
        return;
    }
    ads->ShowBanner(*s.bannerView, kExitPlacement);
    log("Call sent for Banner...");
}

void AdsUtility::hideBanner() {
    engine::Debug::Log("Hiding Banner in Utils.");
    AdsUtilityState& s = State();
    platform::AdService* ads = Service();
    if (!s.bannerView || !ads) return;
    // A failure in the service is logged and goes no further than this call.
    try {
        ads->HideBanner(*s.bannerView);
    } catch (const std::exception& e) {
        log(fmt::format("the banner could not be hidden: {}", e.what()));
    }
}

void AdsUtility::removeAds() {
    // Written before the banner is touched, so neither the early return nor a failing service can
    // lose it.
    engine::PlayerPrefs::SetInt(Prefs::removeAds.key, 1);
    AdsUtilityState& s = State();
    platform::AdService* ads = Service();
    if (!s.bannerView || !ads) return;
    try {
        ads->HideBanner(*s.bannerView);
    } catch (...) {
        // The preference is written; a banner the service cannot hide is its own matter.
    }
}

bool AdsUtility::areAdsRemoved() {
    // Only the value 1 means removed; a preference never written reads as its absent default.
    if (engine::PlayerPrefs::GetInt(Prefs::removeAds.key, Prefs::removeAds.absent) == 1) {
        log("Ads are Hidden");
        return true;
    }
    log("Ads are NOT Hidden");
    return false;
}

void AdsUtility::showBigBanner(BigBannerPosition position) {
    if (areAdsRemoved()) return;
    // Density buckets of 160 dpi; a screen below 160 dpi counts as one bucket, or the box
    // would be divided by zero.
    const int buckets = static_cast<int>(engine::Screen::dpi) / 160;
    if (buckets <= 0) {
        log(fmt::format(
            "a screen of {} dpi is below one density bucket; the big banner is worked out at 160 dpi",
            engine::Screen::dpi));
    }
    const int density = buckets > 0 ? buckets : 1;
    // At 480 dpi, 1920 by 1080 gives density 3, so w is 640 and h 360. The box is then 213 by 163,
    // with y = 180 - 81 + 15 = 114 and x = 32 on the left or 640 - 32 - 213 = 395 on the right.
    const int h = engine::Screen::height / density;
    const int w = engine::Screen::width / density;
    const int bh = static_cast<int>(h / 2.2);
    const int bw = w / 3;
    int x = 0;
    int y = 0;
    switch (position) {
        case BigBannerPosition::Left:
            x = w / 20;
            y = h / 2 - bh / 2 + 15;
            break;
        case BigBannerPosition::Right:
            x = w - w / 20 - bw;
            y = h / 2 - bh / 2 + 15;
            break;
    }
    log(fmt::format("Call Sent to Show BigBanner with :{} Height Is: {}  {}X{}:::{}::{}", w, h, bw, bh, x,
                    y));
}

// ---- store page and feedback ------------------------------------------------------------

std::string AdsUtility::StoreAddress() {
    return platform::StorePage::Address();
}

std::string AdsUtility::FeedbackAddress() {
    return Setting(State().feedbackAddress, "MEADOWMERE_FEEDBACK_ADDRESS", kDefaultFeedbackAddress);
}

void AdsUtility::SetFeedbackAddress(std::string_view address) {
    // Cut to 512 bytes rather than refused; once set, it is used in place of the environment's
    // value.
    State().feedbackAddress = std::string(address.substr(0, kMaxAddressBytes));
}

std::string AdsUtility::RatePageAddress() {
    // Trailing slashes are dropped because the path added below begins with one.
    std::string host = StoreAddress();
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/details?id=" + MyEscapeURL(engine::Application::identifier());
}

void AdsUtility::openRateApp() {
    engine::Application::OpenURL(RatePageAddress());
}

void AdsUtility::sendFeedbackEmail(std::string_view supportEmail) {
    const std::string subject =
        MyEscapeURL(fmt::format("Issues With: {} Platform: {}", engine::Application::productName(),
                                engine::Application::platformName()));
    const std::string body = MyEscapeURL("Please Type Your Feedback Below");
    // Subject and body are already escaped, so their blanks and colons cannot break the query;
    // supportEmail goes in as given.
    engine::Application::OpenURL(fmt::format("mailto:{}?subject={}&body={}", supportEmail, subject, body));
}

void AdsUtility::sendFeedbackEmail() {
    sendFeedbackEmail(FeedbackAddress());
}

std::string AdsUtility::MyEscapeURL(std::string_view url) {
    // Form encoding: letters, digits and "*-._" stay, a blank becomes "+", every other byte
    // (a "+" among them) a percent escape. Then every "+" becomes "%20", which mail programs
    // read as a blank.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string form;
    // Room for the worst case, in which each byte becomes a three-character escape.
    form.reserve(url.size() * 3);
    for (const char ch : url) {
        // As a plain char, a byte above 0x7F could be negative and would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '*' || c == '-' || c == '.' || c == '_';
        if (plain) {
            form += ch;
        } else if (c == ' ') {
            form += '+';
        } else {
            form += '%';
            // High half first, then low: "+" is 0x2B and becomes "%2B".
            form += kHex[c >> 4];
            form += kHex[c & 0x0F];
        }
    }
    // Any "+" still in form stands for a blank, since a real one was escaped above: "a+b c"
    // becomes "a%2Bb+c", then "a%2Bb%20c".
    std::string out;
    out.reserve(form.size());
    for (const char ch : form) {
        if (ch == '+')
            out += "%20";
        else
            out += ch;
    }
    return out;
}

}  // namespace game
