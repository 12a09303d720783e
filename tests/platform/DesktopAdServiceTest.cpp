/*
 * Checks the desktop ad service against a fake card that records breaks and lets the test end
 * them. Initialize queues the start on MainThreadQueue, and Drain runs it. A show call then looks
 * up the AdBreakPresenter in engine::Services and passes it the break with a callback; calling
 * that callback frees the service and, for a video watched to the end, raises
 * OnRewardedVideoCompleted. Much of the testing is about lifetimes, because the service, the card
 * and the callback can each outlive the others.
 */
#include "platform/DesktopAdService.h"

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The game's card, as far as the service sees it: what it was asked to show, and a way to end it.
class FakePresenter : public AdBreakPresenter {
public:
    // The break is recorded before a refusal, so shown counts what was asked for, not what was
    // accepted. The callback is kept only on acceptance.
    bool Present(const AdBreak& ad, std::function<void(AdBreakEnd)> ended) override {
        shown.push_back(ad);
        if (refuse) return false;
        end = std::move(ended);
        return true;
    }
    std::vector<AdBreak> shown;
    // Empty until a break has been accepted; calling it before that throws std::bad_function_call.
    std::function<void(AdBreakEnd)> end;
    bool refuse = false;
};

class DesktopAds : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole program, so tasks left by an earlier test are run off
        // before this one starts.
        MainThreadQueue::Drain();
        engine::Services::Refer<AdBreakPresenter>(presenter);
    }

    // Returns a service that has already started, with its completions counted in the fixture. The
    // options are passed in directly, so the result does not depend on a setting outside the test.
    std::unique_ptr<DesktopAdService> Started(bool fill) {
        auto ads = std::make_unique<DesktopAdService>(DesktopAdService::Options{.fill = fill});
        ads->Initialize(true);
        MainThreadQueue::Drain();
        completions = ads->OnRewardedVideoCompleted.Connect([this] { ++completed; });
        return ads;
    }

    engine::ServiceScope scope;
    FakePresenter presenter;
    // The tests hold their service in a local variable, so it is gone before this connection is
    // destroyed with the fixture; disconnecting has to cope with that.
    engine::ScopedConnection completions;
    int completed = 0;
};

// Initialize only queues the start, so the service is not ready until the queue is drained. The
// second call must not start it again, which the single OnInitialized shows.
TEST_F(DesktopAds, StartsOnTheNextMainThreadTurn) {
    DesktopAdService ads;
    int raised = 0;
    auto c = ads.OnInitialized.Connect([&] { ++raised; });
    ads.Initialize(false);
    ads.Initialize(false);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(4));
    MainThreadQueue::Drain();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable(4));
}

TEST_F(DesktopAds, AServiceGoneBeforeItsStartIsNotTouched) {
    auto ads = std::make_unique<DesktopAdService>();
    ads->Initialize(true);
    ads.reset();
    // The queued task still runs and is counted, although its service is gone; it has to notice
    // that before touching any member.
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
}

struct FillCase {
    const char* name;
    bool fill;
};

class DesktopAdsFill : public DesktopAds, public ::testing::WithParamInterface<FillCase> {};

// Without fill the service starts normally but has no ad to offer, and loading one does not change
// that. With fill, an interstitial lasts 5 seconds and can be skipped after 3.
TEST_P(DesktopAdsFill, ShowsBreaksOnlyWithFill) {
    engine::LogCapture log;
    auto ads = Started(GetParam().fill);
    EXPECT_EQ(ads->IsRewardedVideoAvailable(4), GetParam().fill);
    ads->LoadRewardedVideo(4);
    EXPECT_EQ(ads->IsRewardedVideoAvailable(4), GetParam().fill);
    ads->ShowInterstitial(2);
    ASSERT_EQ(presenter.shown.size(), GetParam().fill ? 1u : 0u);
    if (!GetParam().fill) {
        ads->ShowRewardedVideo(4);
        EXPECT_TRUE(presenter.shown.empty());
        EXPECT_TRUE(log.Contains("no fill"));
        return;
    }
    const AdBreak& ad = presenter.shown.front();
    EXPECT_EQ(ad.kind, AdBreak::Kind::Interstitial);
    EXPECT_EQ(ad.placement, 2);
    EXPECT_FLOAT_EQ(ad.seconds, 5.0f);
    EXPECT_FLOAT_EQ(ad.skipAfter, 3.0f);
    EXPECT_TRUE(ads->Showing());
    // One break at a time: nothing else is shown or ready while it runs.
    EXPECT_FALSE(ads->IsRewardedVideoAvailable(4));
    ads->ShowInterstitial(0);
    EXPECT_EQ(presenter.shown.size(), 1u);
    presenter.end(AdBreakEnd::Skipped);
    EXPECT_FALSE(ads->Showing());
    EXPECT_EQ(completed, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, DesktopAdsFill,
                         ::testing::Values(FillCase{"Fill", true}, FillCase{"NoFill", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    std::vector<AdBreakEnd> ends;  // what the card reports, in order
    int completions;
};

class DesktopAdsRewardedEnd : public DesktopAds, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DesktopAdsRewardedEnd, PaysOnlyAVideoWatchedToTheEndAndOnlyOnce) {
    auto ads = Started(true);
    ads->ShowRewardedVideo(4);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].kind, AdBreak::Kind::RewardedVideo);
    EXPECT_EQ(presenter.shown[0].placement, 4);
    EXPECT_FLOAT_EQ(presenter.shown[0].seconds, 5.0f);
    // The same callback may be called more than once, and the first call settles the break.
    // Completed twice pays once, and Completed after Closed pays nothing.
    for (AdBreakEnd end : GetParam().ends) presenter.end(end);
    EXPECT_EQ(completed, GetParam().completions);
    EXPECT_FALSE(ads->Showing());
    EXPECT_TRUE(ads->IsRewardedVideoAvailable(4));  // the next one is ready
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DesktopAdsRewardedEnd,
    ::testing::Values(EndCase{"Completed", {AdBreakEnd::Completed}, 1},
                      EndCase{"Closed", {AdBreakEnd::Closed}, 0},
                      EndCase{"Skipped", {AdBreakEnd::Skipped}, 0},
                      EndCase{"CompletedReportedTwice", {AdBreakEnd::Completed, AdBreakEnd::Completed}, 1},
                      EndCase{"ClosedThenCompleted", {AdBreakEnd::Closed, AdBreakEnd::Completed}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the two show calls logs its own line. Were the service marked as showing before it
// looked for a card, the first call would block it for good, as no callback would ever come.
TEST_F(DesktopAds, WithoutACardNothingIsShownAndTheServiceStaysFree) {
    engine::Services::Reset<AdBreakPresenter>();
    engine::LogCapture log;
    auto ads = Started(true);
    ads->ShowRewardedVideo(4);
    ads->ShowInterstitial(0);
    EXPECT_FALSE(ads->Showing());
    EXPECT_EQ(log.Count("nothing can show"), 2u);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable(4));
}

TEST_F(DesktopAds, ACardThatCannotShowLeavesTheServiceFree) {
    // The card is there but answers false, so its callback will not come either; the service has
    // to free itself on that answer.
    presenter.refuse = true;
    auto ads = Started(true);
    ads->ShowRewardedVideo(4);
    EXPECT_FALSE(ads->Showing());
    EXPECT_TRUE(ads->IsRewardedVideoAvailable(4));
}

TEST_F(DesktopAds, ABreakEndingAfterTheServiceWentIsIgnored) {
    auto ads = Started(true);
    ads->ShowRewardedVideo(4);
    ads.reset();
    // The card still holds the callback of a destroyed service. Calling it must do nothing,
    // neither pay nor reach into freed memory.
    presenter.end(AdBreakEnd::Completed);
    EXPECT_EQ(completed, 0);
}

TEST_F(DesktopAds, ACardThatWentAwayWithoutEndingItsBreakHoldsNothingUp) {
    auto ads = Started(true);
    ads->ShowRewardedVideo(4);
    // Takes the old card's callback and leaves that card's own empty, so the late call below can
    // only be the old break's.
    auto oldEnd = std::exchange(presenter.end, nullptr);
    // The scene is left mid-break: its card goes, a new scene brings another.
    FakePresenter next;
    engine::Services::Refer<AdBreakPresenter>(next);
    // The break was never ended, yet the service counts as free because the registered card is no
    // longer the one showing it.
    EXPECT_FALSE(ads->Showing());
    EXPECT_TRUE(ads->IsRewardedVideoAvailable(4));
    ads->ShowRewardedVideo(4);
    ASSERT_EQ(next.shown.size(), 1u);
    oldEnd(AdBreakEnd::Completed);  // a late word from the old card pays nothing and ends nothing
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(ads->Showing());
    next.end(AdBreakEnd::Completed);
    EXPECT_EQ(completed, 1);
}

// Fill alone is not enough: before Initialize has taken effect, show calls never reach the card.
TEST_F(DesktopAds, NothingIsShownBeforeTheStart) {
    DesktopAdService ads;
    ads.ShowRewardedVideo(4);
    ads.ShowInterstitial(0);
    EXPECT_TRUE(presenter.shown.empty());
}

// Showing a banner that was not created is ignored, while hiding an unknown one throws. Banners
// work without Initialize and do not involve the card.
TEST_F(DesktopAds, BannersAreStateOnly) {
    DesktopAdService ads;
    ads.ShowBanner(7, 0);
    EXPECT_FALSE(ads.BannerShown(7));
    ads.CreateBanner(7);
    ads.ShowBanner(7, 0);
    EXPECT_TRUE(ads.BannerShown(7));
    EXPECT_TRUE(presenter.shown.empty());
    ads.HideBanner(7);
    EXPECT_FALSE(ads.BannerShown(7));
    EXPECT_THROW(ads.HideBanner(8), std::runtime_error);
}

struct VariableCase {
    const char* name;
    // Null stands for a variable that is not set, as std::getenv reports it, which is a different
    // case from an empty one.
    const char* value;
    bool fill;
    bool logged;
};

class AdFillVariable : public ::testing::TestWithParam<VariableCase> {};

TEST_P(AdFillVariable, ReadsFillOrNoFill) {
    engine::LogCapture log;
    EXPECT_EQ(DesktopAdService::FillFromVariable(GetParam().value), GetParam().fill);
    EXPECT_EQ(log.Contains("neither fill nor nofill"), GetParam().logged);
}

// Only the exact lower-case "nofill" turns ads off. "NOFILL" is not recognised, so it falls back
// to fill and says so in the log; an absent or empty value means fill without a log line.
INSTANTIATE_TEST_SUITE_P(Values, AdFillVariable,
                         ::testing::Values(VariableCase{"Absent", nullptr, true, false},
                                           VariableCase{"Empty", "", true, false},
                                           VariableCase{"Fill", "fill", true, false},
                                           VariableCase{"NoFill", "nofill", false, false},
                                           VariableCase{"Other", "NOFILL", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
