#pragma once
// The one place the game talks to the ad service and to the device's helper (exit dialog,
// toast): interstitials, with every third request turned into one for placement 0; rewarded
// videos, whose completion goes to the one listener registered last; the banner and the
// ads-removed rule; the store page and the feedback mail. Its log line is also the consent's
// and the analytics'.
//
// The state lives on engine::Services (made on first use), so a test's ServiceScope starts it
// afresh. Everything runs on the main thread.
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace game {

enum class BigBannerPosition { Left = 0, Right = 1 };

class AdsUtility {
public:
    AdsUtility() = delete;

    // Placement indexes of the ad service.
    static constexpr int kExitPlacement = 0;
    static constexpr int kDialogClosePlacement = 2;
    static constexpr int kRewardedPlacement = 4;

    static void showAd(int index);
    static void showExitAd();
    // `listener` is told through RewardedVideoListenrer when the video was watched to the end;
    // an object that is not one is kept as none.
    static void showRewardedVideo(engine::Object* listener);
    static void internalRewardedComplete();

    static void SetBannerViews();
    static void showBanner();
    static void hideBanner();
    static void removeAds();
    static bool areAdsRemoved();
    // Shows nothing: works out and logs the box a large banner would take.
    static void showBigBanner(BigBannerPosition position);
    static void hideBigBanner() {}
    static void ShowLargeBanner(int, int, int, int) {}

    static void openRateApp();
    static void sendFeedbackEmail(std::string_view supportEmail);
    // The feedback address the menu's button mails to.
    static void sendFeedbackEmail();
    static std::string MyEscapeURL(std::string_view url);
    static void log(std::string_view msg);

    // Settings: the store's address (scheme and host, platform::StorePage on engine::Services;
    // the page is /store/apps/details?id=...) and the feedback address
    // (MEADOWMERE_FEEDBACK_ADDRESS sets it from the environment).
    static constexpr std::string_view kDefaultFeedbackAddress = "feedback@meadowmere.example";
    static std::string StoreAddress();
    static std::string FeedbackAddress();
    static void SetFeedbackAddress(std::string_view address);
    // The rate page's full address.
    static std::string RatePageAddress();

    // For tests and the log.
    static int CPCheck();
    static bool HasBannerView();
    // The listener the next completion goes to, or null.
    static engine::Object* RewardedListener();
    // An object that goes away is no longer told.
    static void ListenerGone(const engine::Object* listener);
};

}  // namespace game
