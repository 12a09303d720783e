/*
 * Runs the AdsUtility calls against scripted platform services and checks what those services, the
 * log and the preferences recorded. AdFacade registers an ad service with a video ready and a
 * counting device before each test; the suites built on it call the facade and read the recorded
 * calls back. Tables cover the interstitial count, the big banner's box and the escaping of mail
 * text, while single tests follow a rewarded video from request to completion. A test that needs
 * another service must register it before it calls the facade.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/core/GameConstants.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsUtility.h"
#include "platform/StorePage.h"
#include "tests/game/services/FakeServices.h"

using namespace game;
using servicestest::AdCall;
using servicestest::FakeDevice;

namespace {

struct AdFacade : ::testing::Test {
    engine::ServiceScope scope;
    std::shared_ptr<platform::ScriptedAdService> ads = servicestest::AdsWithVideo();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    engine::LogCapture log;

    void SetUp() override {
        // A removeAds flag saved by an earlier test would silence the interstitials here, so the
        // preference store is dropped before the test begins.
        engine::Services::Reset<engine::PreferenceStore>();
        engine::Services::Set<platform::AdService>(ads);
        engine::Services::Set<platform::DeviceHelper>(device);
    }
};

// ---- interstitials: every third request is placement 0, also the exit ad's ----------------

struct AdRun {
    const char* name;
    bool adsRemoved;
    std::string requests;    // 'd' a dialog closed (placement 2), 'x' the exit ad
    std::vector<int> shown;  // placements the service was asked to show
    int cpCheckAfter;
};

class AdRequests : public AdFacade, public ::testing::WithParamInterface<AdRun> {};

TEST_P(AdRequests, EveryThirdRequestIsPlacementZero) {
    const AdRun& run = GetParam();
    // Must be set before the requests, since it decides both whether an ad is shown and whether
    // the count goes back to 0 at three.
    if (run.adsRemoved) engine::PlayerPrefs::SetInt(Prefs::removeAds.key, 1);
    for (const char r : run.requests) {
        if (r == 'x')
            AdsUtility::showExitAd();
        else
            AdsUtility::showAd(AdsUtility::kDialogClosePlacement);
    }
    EXPECT_EQ(ads->Placements(AdCall::ShowInterstitial), run.shown);
    EXPECT_EQ(AdsUtility::CPCheck(), run.cpCheckAfter);
    const auto exits = static_cast<int>(std::count(run.requests.begin(), run.requests.end(), 'x'));
    EXPECT_EQ(device->exitDialogs, exits) << "the exit dialog shows with ads removed too";
    if (run.adsRemoved) {
        EXPECT_TRUE(log.Contains("AdUtilities : Ads Are Removed. No Ads will be Shown."));
    }
}

// In "xdxdx" the exit ads take placement 0 wherever they fall, the third request sets the count
// back to 0, and the two after it leave 2. With ads removed nothing is shown and the count is not
// set back, so five requests leave 5. Each row expects to start from 0, so the count must not
// outlive a test.
INSTANTIATE_TEST_SUITE_P(Table, AdRequests,
                         ::testing::Values(AdRun{"six_dialog_closes", false, "dddddd", {2, 2, 0, 2, 2, 0}, 0},
                                           AdRun{"exit_ads_count_too", false, "xdxdx", {0, 2, 0, 2, 0}, 2},
                                           AdRun{"the_exit_ad_third", false, "ddx", {2, 2, 0}, 0},
                                           AdRun{"seven", false, "ddddddd", {2, 2, 0, 2, 2, 0, 2}, 1},
                                           AdRun{"removed_counts_on_past_three", true, "ddxdd", {}, 5},
                                           AdRun{"removed_exit_dialog_still_shows", true, "x", {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog and the ad are recorded by two different fakes, so both write to one shared list;
// separate counts could not tell which came first.
TEST_F(AdFacade, TheExitDialogComesBeforeTheExitAd) {
    std::vector<std::string> order;
    device->order = &order;
    struct Ordered : platform::ScriptedAdService {
        std::vector<std::string>* order = nullptr;
        void ShowInterstitial(int p) override {
            platform::ScriptedAdService::ShowInterstitial(p);
            order->push_back("ad " + std::to_string(p));
        }
    };
    auto ordered = std::make_shared<Ordered>();
    ordered->order = &order;
    engine::Services::Set<platform::AdService>(ordered);
    AdsUtility::showExitAd();
    EXPECT_EQ(order, (std::vector<std::string>{"exit dialog", "ad 0"}));
}

// ---- rewarded videos ------------------------------------------------------------------------

struct Listener : engine::Object, RewardedVideoListenrer {
    int completions = 0;
    void RewardedVideoComplete() override { ++completions; }
};
// An engine::Object without the listener interface. showRewardedVideo accepts it, and it is the
// completion that finds nobody to call.
struct NotAListener : engine::Object {};

TEST_F(AdFacade, NoVideoLoadsOneAndToastsTheMendedText) {
    ads->SetRewardedVideoAvailable(4, false);
    Listener listener;
    AdsUtility::showRewardedVideo(&listener);
    EXPECT_EQ(ads->Count(AdCall::ShowRewardedVideo), 0);
    EXPECT_EQ(ads->Placements(AdCall::LoadRewardedVideo), std::vector<int>{4});
    ASSERT_EQ(device->toasts.size(), 1u);
    EXPECT_EQ(device->toasts[0], "No video is available, please try later.");
    EXPECT_TRUE(log.Contains("AdUtilities : Rewarded Button Clicked... NotRewardedVideoAvailable 4"));
    EXPECT_EQ(AdsUtility::RewardedListener(), nullptr) << "a video that did not play registers nobody";
}

TEST_F(AdFacade, TheCompletionHandlerIsConnectedOnceAndReloads) {
    Listener listener;
    AdsUtility::showRewardedVideo(&listener);
    AdsUtility::showRewardedVideo(&listener);
    AdsUtility::showRewardedVideo(&listener);
    EXPECT_EQ(ads->Placements(AdCall::ShowRewardedVideo), (std::vector<int>{4, 4, 4}));
    // Three shows must leave one handler: were it added on each show, a single completion would
    // reward the player three times.
    EXPECT_EQ(ads->OnRewardedVideoCompleted.ListenerCount(), 1u);
    ads->CompleteRewardedVideo();
    EXPECT_EQ(listener.completions, 1);
    EXPECT_EQ(ads->Placements(AdCall::LoadRewardedVideo), std::vector<int>{4}) << "the next video is loaded";
    EXPECT_TRUE(log.Contains("AdUtilities : Rewarded Video Complete User Shall be rewarded"));
}

TEST_F(AdFacade, AListenerThatIsNoneOrGoneRewardsNobodyAndLoadsNothing) {
    NotAListener stranger;
    AdsUtility::showRewardedVideo(&stranger);
    ads->CompleteRewardedVideo();
    EXPECT_TRUE(log.Contains("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code."));
    EXPECT_EQ(ads->Count(AdCall::LoadRewardedVideo), 0);

    // The first half logs the same words, so without this the check at the end would pass on the
    // old line.
    log.Clear();
    {
        // The block ends the listener's life before the video completes, so the facade must notice
        // that the object is gone instead of calling through a stale pointer.
        Listener gone;
        AdsUtility::showRewardedVideo(&gone);
    }
    ads->CompleteRewardedVideo();
    EXPECT_TRUE(log.Contains("Call Back Object is Null")) << "a listener that went away is never called";
}

// ---- banner -----------------------------------------------------------------------------

TEST_F(AdFacade, TheBannerFollowsTheAdsRemovedRuleAndAFailingHideIsSwallowed) {
    AdsUtility::SetBannerViews();
    ASSERT_EQ(ads->Count(AdCall::CreateBanner), 1);
    // The banner's handle is read from the latest recorded call, so it must be taken before
    // anything else is asked of the service.
    const int banner = ads->Calls().back().value;
    AdsUtility::showBanner();
    EXPECT_TRUE(ads->BannerShown(banner));
    EXPECT_EQ(ads->Placements(AdCall::ShowBanner), std::vector<int>{0});
    EXPECT_FALSE(AdsUtility::areAdsRemoved());
    EXPECT_TRUE(log.Contains("AdUtilities : Ads are NOT Hidden"));

    // Set before removeAds, so that a hide from here on fails while the calls below must still
    // return normally.
    ads->FailHideBanner(true);
    AdsUtility::removeAds();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Prefs::removeAds.key), 1);
    EXPECT_TRUE(AdsUtility::areAdsRemoved());
    EXPECT_TRUE(log.Contains("AdUtilities : Ads are Hidden"));
    AdsUtility::showBanner();
    EXPECT_EQ(ads->Count(AdCall::ShowBanner), 1) << "no banner once ads are removed";
    AdsUtility::hideBanner();
    EXPECT_TRUE(log.Contains("Hiding Banner in Utils."));
    // Failed hides are recorded too. hideBanner is called once here, so the other one comes from
    // an earlier call.
    EXPECT_EQ(ads->Count(AdCall::HideBanner), 2);
}

struct BigBannerCase {
    const char* name;
    float dpi;
    int width, height;
    BigBannerPosition position;
    std::string line;
};
class BigBanner : public AdFacade, public ::testing::WithParamInterface<BigBannerCase> {};

TEST_P(BigBanner, WorksOutItsBoxWithoutDividingByZero) {
    const BigBannerCase& c = GetParam();
    // The screen's values are shared by the whole process, so they are kept and put back for the
    // tests that follow.
    const float dpi = engine::Screen::dpi;
    const int w = engine::Screen::width, h = engine::Screen::height;
    engine::Screen::dpi = c.dpi;
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    AdsUtility::showBigBanner(c.position);
    engine::Screen::dpi = dpi;
    engine::Screen::width = w;
    engine::Screen::height = h;
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
}

// At 320 dpi the scale is 320 / 160 = 2, so 1080 by 1920 becomes 540 by 960; at 96 dpi the 720 by
// 1280 stay as they are. The box is a third of the width, 240 or 180, and keeps a twentieth free
// at its side: 36 on the left, and 540 - 180 - 27 = 333 on the right.
INSTANTIATE_TEST_SUITE_P(
    Table, BigBanner,
    ::testing::Values(
        // 96 / 160 is 0 in integers: the box is worked out as at 160 dpi, and said so.
        BigBannerCase{"desktop_96dpi_left", 96, 720, 1280, BigBannerPosition::Left,
                      "Call Sent to Show BigBanner with :720 Height Is: 1280  240X581:::36::365"},
        BigBannerCase{"phone_320dpi_right", 320, 1080, 1920, BigBannerPosition::Right,
                      "Call Sent to Show BigBanner with :540 Height Is: 960  180X436:::333::277"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFacade, TheDesktopDensityIsSaidInTheLog) {
    engine::Screen::dpi = 96;
    AdsUtility::showBigBanner(BigBannerPosition::Left);
    EXPECT_TRUE(log.Contains("below one density bucket"));
}

// ---- the store page and the feedback mail ------------------------------------------------

struct EscapeCase {
    std::string in, out;
};
class Escape : public ::testing::TestWithParam<EscapeCase> {};

// Form encoding writes a blank as '+' and a real plus as %2B, so turning each '+' into %20
// afterwards touches blanks only: "a+b" gives "a%2Bb". Text beyond ASCII goes byte by byte, so the
// two UTF-8 bytes of the last row become %C3%A9.
TEST_P(Escape, FormEncodesThenBlanksReadAsPercentTwenty) {
    EXPECT_EQ(AdsUtility::MyEscapeURL(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Escape,
    ::testing::Values(EscapeCase{"Please Type Your Feedback Below",
                                 "Please%20Type%20Your%20Feedback%20Below"},
                      EscapeCase{"a+b", "a%2Bb"}, EscapeCase{"", ""},
                      EscapeCase{"Issues With: Meadowmere Platform: Desktop",
                                 "Issues%20With%3A%20Meadowmere%20Platform%3A%20Desktop"},
                      EscapeCase{"x&y=z?#", "x%26y%3Dz%3F%23"}, EscapeCase{"keep-_.*", "keep-_.*"},
                      EscapeCase{"caf\xc3\xa9", "caf%C3%A9"}));

TEST_F(AdFacade, TheStorePageAndTheMailOpenThroughTheDesktop) {
    std::vector<std::string> opened;
    engine::Services::Set<engine::Application::UrlOpener>(std::make_shared<engine::Application::UrlOpener>(
        [&](std::string_view address) { opened.emplace_back(address); }));
    auto page = std::make_shared<platform::StorePage>();
    page->address = "https://store.example";
    engine::Services::Set<platform::StorePage>(page);
    AdsUtility::openRateApp();
    AdsUtility::sendFeedbackEmail("help@example.org");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://store.example/store/apps/details?id=com.meadowmere.idle");
    EXPECT_EQ(opened[1],
              "mailto:help@example.org?subject=Issues%20With%3A%20Meadowmere%20Platform%3A%20Desktop"
              "&body=Please%20Type%20Your%20Feedback%20Below");
    // A mail program may show '+' in a mailto address as a plus sign and not as a blank, so none
    // may be left.
    EXPECT_EQ(opened[1].find('+'), std::string::npos);
}

}  // namespace
