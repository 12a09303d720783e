/*
 * Starts the ad service and the social SDK at most once per run and remembers the answer they were
 * started with. The flag, the answer and the ad subscription share one StartState kept in the
 * engine's services, so the queries and the start see the same values. The start raises the flag,
 * subscribes, then starts the ads; the ad service's event later asks for the first rewarded video.
 */
#include "game/services/ThirdPartyStart.h"

#include <exception>
#include <string>

#include "engine/Services.h"
#include "game/services/AdsUtility.h"
#include "platform/AdService.h"
#include "platform/Analytics.h"

namespace game {

namespace {

struct StartState {
    bool started = false;
    int value = 0;
    // Kept in the state so that the connection outlives the call that makes it.
    engine::ScopedConnection adsUp;
};

StartState& State() {
    if (auto* s = engine::Services::Get<StartState>()) return *s;
    return engine::Services::Emplace<StartState>();
}

void ActivateSocial() {
    platform::SocialSdk* social = engine::Services::Get<platform::SocialSdk>();
    if (!social) return;
    try {
        if (social->IsInitialized()) {
            social->ActivateApp();
        } else {
            // The callback looks the SDK up again instead of keeping the pointer, because it may
            // run after this function has returned.
            social->Init([] {
                if (auto* s = engine::Services::Get<platform::SocialSdk>()) s->ActivateApp();
            });
        }
    } catch (const std::exception& e) {
        AdsUtility::log(std::string("the social SDK did not start: ") + e.what());
    }
}

}  // namespace

bool ThirdPartyStart::Started() {
    return State().started;
}

int ThirdPartyStart::StartedWith() {
    return State().started ? State().value : 0;
}

void ThirdPartyStart::InitEveryThingAfterConsent(int value) {
    StartState& s = State();
    if (s.started) return;
    // Raised before a service is touched, so a call that comes back in during the start returns
    // early.
    s.started = true;
    s.value = value;
    AdsUtility::log("InitEveryThingAfterConsent");
    AdsUtility::SetBannerViews();
    platform::AdService* ads = engine::Services::Get<platform::AdService>();
    if (ads) s.adsUp = ads->OnInitialized.Connect([] { onAdSdkInitialized(); });
    if (value == 2) {
        if (ads) ads->Initialize(true);
        AdsUtility::log("Status is True");
    } else if (value == 1) {
        if (ads) ads->Initialize(false);
        AdsUtility::log("Status is False");
    }
    ActivateSocial();
    AdsUtility::log("Init with Value: " + std::to_string(value));
}

void ThirdPartyStart::OnResume() {
    ActivateSocial();
}

void ThirdPartyStart::onAdSdkInitialized() {
    if (auto* ads = engine::Services::Get<platform::AdService>())
        ads->LoadRewardedVideo(AdsUtility::kRewardedPlacement);
}

}  // namespace game
