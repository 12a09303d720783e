/*
 * Checks the ad rewards and store labels from the outside: a test sets the manager's marks or
 * calls one of its requests, completes the scripted video and compares the ledger and the
 * recording screen with what was there before. A reward passes through three steps, the request,
 * the completion and a payout one second of game time later, and the tests disturb each of them
 * with stale marks, repeated completions, new draws and a pause. The price tests feed the scripted
 * purchase service instead and read the label texts. Amounts are compared as differences taken
 * after Open().
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/services/RemoteValues.h"
#include "tests/game/services/AdRewardsFixture.h"

using namespace game;
using servicestest::AdRewardsFixture;

namespace {

// ---- the draws -------------------------------------------------------------------------

TEST_F(AdRewardsFixture, TheDrawsStayInTheirRangesAndReachTheirEnds) {
    Open();
    std::set<int> gems, packGems, multipliers;
    std::set<float> minutes;
    // Starting values outside any possible draw, so the first pack replaces both.
    double lowCash = 1e18, highCash = 0;
    for (int i = 0; i < 20000; ++i) {
        // Each round makes all the draws in turn. The sets keep the distinct values and the two
        // doubles the extremes, so 20000 rounds come down to a few comparisons.
        gems.insert(manager->GenerateRandomGemsValueOnAd());
        manager->GenerateRandomPack();
        packGems.insert(manager->_gemsOffer);
        lowCash = std::min(lowCash, manager->_cashOffer);
        highCash = std::max(highCash, manager->_cashOffer);
        manager->GenerateRandomMultiplier();
        multipliers.insert(manager->_profitMultiplier);
        minutes.insert(manager->_timeForMultiply);
    }
    EXPECT_EQ(gems, (std::set<int>{1, 2, 3, 4, 5})) << "never 0 or 6";
    // A std::set is sorted, so its first and last elements are the smallest and largest pack
    // drawn. Only these ends are checked, not every value between them.
    EXPECT_EQ(*packGems.begin(), 30);
    EXPECT_EQ(*packGems.rbegin(), 150);
    EXPECT_GE(lowCash, 5000.0);
    EXPECT_LE(highCash, 5000001.0);
    EXPECT_GT(highCash, 4900000.0);
    EXPECT_EQ(multipliers, (std::set<int>{2, 3})) << "the multiplier's upper end is drawn";
    EXPECT_EQ(minutes, (std::set<float>{2, 3, 4, 5})) << "the time's upper end never is";
}

TEST_F(AdRewardsFixture, TheSameSeedDrawsTheSameAmounts) {
    Open();
    // Setting the seed again restarts the shared generator's sequence, so draws made during Open()
    // do not matter. Nothing else may draw between the two loops and their seeds.
    engine::Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(manager->GenerateRandomGemsValueOnAd());
    engine::Random::InitState(99);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(manager->GenerateRandomGemsValueOnAd(), first[static_cast<size_t>(i)]);
}

// ---- the reward flows: each video pays what it was watched for --------------------------

struct Flow {
    // Becomes the end of the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    // What the player did before the video that completes (pop-ups opened and closed, videos
    // asked for while none was ready), then the request of the video itself.
    std::function<void(AdsManager&, platform::ScriptedAdService&, servicestest::RecordingRewardScreen&)> play;
    // Gems and cash are what the video adds, measured against the ledger just before the request.
    int gems;
    double cash;
    float factor;            // the profit factor after the payout
    const char* celebrated;  // "" for no congratulation
};

class RewardFlows : public AdRewardsFixture, public ::testing::WithParamInterface<Flow> {};

// Leaves the manager as an open gem pop-up does, with 4 gems on offer. It clears the two marks
// that pop-ups share but leaves storeCashReward alone, so a store mark set earlier survives, which
// one of the flows depends on.
void GemPopup(AdsManager& m) {
    m._gemsOnVideo = 4;
    m.GemsReward = true;
    m.WelcomeDialogueDoubleReward = false;
    m.ProfitMultiplierReward = false;
}
// The same for a boost of three times over two minutes. Here too storeCashReward keeps its value.
void BoostPopup(AdsManager& m) {
    m._profitMultiplier = 3;
    m._timeForMultiply = 2;
    m.GemsReward = false;
    m.WelcomeDialogueDoubleReward = false;
    m.ProfitMultiplierReward = true;
}

TEST_P(RewardFlows, EachVideoPaysItsOwnReward) {
    Open();
    // Gives the welcome flow something to double: the balance rises by 1500, while the
    // congratulation names the doubled sum of 3,000.
    screen.offline = 1500;
    const double balance = Balance();
    const int gems = Gems();
    GetParam().play(*manager, *ads, screen);
    ads->SetRewardedVideoAvailable(4, true);
    Watch();
    EXPECT_EQ(Gems() - gems, GetParam().gems);
    EXPECT_DOUBLE_EQ(Balance() - balance, GetParam().cash);
    // An absolute factor, not a difference, so flows without a boost expect 1. It is read about a
    // second after the video, well inside the boost's two minutes.
    EXPECT_FLOAT_EQ(static_cast<float>(AdsManager::OverAllProfitMultiplier), GetParam().factor);
    const std::string celebrated = GetParam().celebrated;
    if (celebrated.empty()) {
        EXPECT_TRUE(screen.celebrated.empty());
    } else {
        ASSERT_EQ(screen.celebrated.size(), 1u);
        EXPECT_EQ(screen.celebrated[0], celebrated);
    }
    // Holds for each row, even the one that pays nothing: a completed video restarts the offer
    // timer and is remembered in the preferences whatever it was worth.
    EXPECT_EQ(screen.Count("ResetTimerToShowOffer"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Prefs::startvideoAds.key), "Yes");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardFlows,
    ::testing::Values(
        Flow{"gem_video",
             [](auto& m, auto&, auto&) {
                 GemPopup(m);
                 m.ShowRewardedVideo();
             },
             4, 0, 1, "4 GEMS"},
        Flow{"boost_video",
             [](auto& m, auto&, auto&) {
                 BoostPopup(m);
                 m.ShowRewardedVideo();
             },
             0, 0, 3, ""},
        Flow{"store_cash", [](auto& m, auto&, auto&) { m.GetCash(); }, 0, 40000, 1, "40000 CASH"},
        Flow{"welcome_double", [](auto& m, auto&, auto&) { m.DoubleRewardWelcomeDialogue(); }, 0, 1500, 1,
             "$ 3,000 CASH"},
        // The gem pop-up closed unwatched leaves its mark; the store's video still pays cash.
        Flow{"gem_popup_closed_then_store_cash",
             [](auto& m, auto&, auto&) {
                 // The gem mark is still set when the cash is requested. The expected 40000 and no
                 // gems show that the latest request decides, not a mark left from before.
                 GemPopup(m);
                 m.GetCash();
             },
             0, 40000, 1, "40000 CASH"},
        Flow{"boost_popup_closed_then_welcome_double",
             [](auto& m, auto&, auto&) {
                 BoostPopup(m);
                 m.DoubleRewardWelcomeDialogue();
             },
             0, 1500, 1, "$ 3,000 CASH"},
        // A free-cash video asked for while none was ready leaves its mark; the gem video pays gems.
        Flow{"store_cash_unavailable_then_gem_video",
             [](auto& m, auto& ads, auto&) {
                 // No video can start here, so GetCash only leaves its mark. Once videos are back
                 // the gem pop-up asks for its own, and the 4 gems with no cash show that the old
                 // mark did not win.
                 ads.SetRewardedVideoAvailable(4, false);
                 m.GetCash();
                 ads.SetRewardedVideoAvailable(4, true);
                 GemPopup(m);
                 m.ShowRewardedVideo();
             },
             4, 0, 1, "4 GEMS"},
        Flow{"no_mark_pays_nothing", [](auto& m, auto&, auto&) { m.ShowRewardedVideo(); }, 0, 0, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdRewardsFixture, ACompletionReportedTwicePaysOnce) {
    Open();
    const double balance = Balance();
    manager->GetCash();
    ads->CompleteRewardedVideo();
    // One request, three completions: the second arrives while the payout is still waiting, the
    // third after it has been paid. Neither may start another payout.
    ads->CompleteRewardedVideo();
    Frames(1.1);
    ads->CompleteRewardedVideo();
    Frames(1.1);
    EXPECT_DOUBLE_EQ(Balance() - balance, 40000.0);
    EXPECT_EQ(screen.celebrated.size(), 1u);
}

TEST_F(AdRewardsFixture, AGemAmountDrawnAgainDuringTheVideoDoesNotChangeItsReward) {
    Open();
    const int gems = Gems();
    // The offer is 4 when the video is requested, and that is the amount the player was promised.
    // The manager must remember it, and put it back before the screen pays, since the screen reads
    // _gemsOnVideo only then.
    GemPopup(*manager);
    manager->ShowRewardedVideo();
    manager->_gemsOnVideo = 1;  // the gem button's routine drew again while the video ran
    Watch();
    EXPECT_EQ(Gems() - gems, 4);
    EXPECT_EQ(manager->_gemsOnVideo, 4) << "the main screen pays what it reads here";
}

TEST_F(AdRewardsFixture, TheMarkPaidIsClearedAndTheOthersStay) {
    Open();
    GemPopup(*manager);
    // Two marks are set at once and the gem video is watched. Clearing both would lose the store's
    // mark, clearing neither would leave the gem reward to be paid again.
    manager->storeCashReward = true;
    manager->ShowRewardedVideo();
    Watch();
    EXPECT_FALSE(manager->GemsReward);
    EXPECT_TRUE(manager->storeCashReward);
}

// ---- the payout waits a second of game time, which stops while the game is away -----------

TEST_F(AdRewardsFixture, ThePayoutWaitsOneSecondOfGameTimeAcrossAPause) {
    Open();
    const double balance = Balance();
    manager->GetCash();
    ads->CompleteRewardedVideo();
    EXPECT_EQ(screen.Count("HideStoreAndOverlay"), 1) << "the store closes at once";
    Frames(0.5);
    EXPECT_DOUBLE_EQ(Balance(), balance);
    // The window is minimized for two minutes: no frames run, the real clock moves on.
    world->SendApplicationPause(true);
    // Moves the real clock by two minutes without running a frame. The next step sees the whole
    // gap, but game time takes only a capped part of it.
    world->manualClock()->Advance(120.0);
    world->SendApplicationFocus(true);
    world->Step(0.0);
    EXPECT_DOUBLE_EQ(Balance(), balance) << "real time does not pay it";
    Frames(0.1);  // half a second, a capped frame of a third, and this: not yet a second
    EXPECT_DOUBLE_EQ(Balance(), balance);
    // Game time stands at about 0.5 + 0.33 + 0.1 = 0.93 s. Another 0.1 s brings it to about 1.03
    // s, past the payout's second.
    Frames(0.1);
    EXPECT_DOUBLE_EQ(Balance() - balance, 40000.0);
}

// ---- the store's free-cash video ----------------------------------------------------------

TEST_F(AdRewardsFixture, ANewPlayerFindsTheFreeCashVideoAndTheDelayPacesTheNextOnes) {
    Open();
    RemoteValues::Instance().setTime1ForAds();  // the delay starts with the game
    manager->StoreShown();
    EXPECT_TRUE(cashVideoButton->activeSelf()) << "before any video the free cash is offered";
    // The marker is refreshed as frames run, not by StoreShown, so it gets 0.6 s before it is
    // read.
    Frames(0.6);
    EXPECT_FALSE(screen.storeAlert) << "no marker on the main screen before a first video";
    manager->GetCash();
    Watch();
    manager->StoreShown();
    EXPECT_FALSE(cashVideoButton->activeSelf()) << "the remote delay has not passed since";
    Frames(0.6);
    EXPECT_FALSE(screen.storeAlert);
    // The delay passes: the marker and the store's button agree.
    now = DateTime::FromUtcTicks(now.UtcTicks() + 30 * DateTime::TicksPerSecond, now.OffsetMinutes);
    Frames(0.6);
    EXPECT_TRUE(screen.storeAlert);
    manager->StoreShown();
    EXPECT_TRUE(cashVideoButton->activeSelf()) << "the marker's answer is the button's";
}

// ---- the store's price labels -------------------------------------------------------------

TEST_F(AdRewardsFixture, PriceLabelsWaitForTheServiceThenShowTheWholePrice) {
    Open();
    // The labels are filled again and again while the service is still starting, as when the store
    // is opened repeatedly. They show "..." and must not start it a second time.
    for (int i = 0; i < 5; ++i) manager->PopulateInAppButtons();
    EXPECT_EQ(gemLabels[0]->text(), "...");
    EXPECT_EQ(store->InitializeCount(), 1) << "the service is started once, not once per label";
    // The prices follow the product order: four for the gem buttons, the fifth for the offer and
    // the last four for the cash buttons. The labels fill in when the service becomes ready,
    // without another call to PopulateInAppButtons.
    servicestest::Ready(*store, {"0.99", "1.99", "4.99", "100", "2.99", "0.99", "1.99", "4.99", "9.99"});
    EXPECT_EQ(gemLabels[0]->text(), "USD 0.99") << "never the part before the point";
    EXPECT_EQ(gemLabels[3]->text(), "USD 100") << "a price without a point, whole";
    EXPECT_EQ(offerLabel->text(), "USD 2.99");
    EXPECT_EQ(cashLabels[3]->text(), "USD 9.99");
}

TEST_F(AdRewardsFixture, PriceLabelsWithoutNetworkOrWithoutAUsablePrice) {
    Open();
    auto products = servicestest::Priced(store->Registered());
    // The second product gets a currency code that is not one, and the third is then removed.
    // Changing before erasing keeps both indices in line with gemLabels[1] and gemLabels[2].
    products[1].metadata.isoCurrencyCode = "dollars";
    products.erase(products.begin() + 2);
    store->SetCatalogue(products);
    store->SucceedInitialization();
    // The catalogue is already loaded, yet without a network the labels show dashes and not the
    // known prices.
    internet->Set(platform::NetworkReachability::NotReachable);
    manager->PopulateInAppButtons();
    for (auto* t : gemLabels) EXPECT_EQ(t->text(), "- - -");
    EXPECT_EQ(offerLabel->text(), "- - -");
    internet->Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The labels are filled again after the network returns. One bad or absent product spoils only
    // its own label, and the first still shows its price.
    manager->PopulateInAppButtons();
    EXPECT_EQ(gemLabels[0]->text(), "USD 0.99");
    EXPECT_EQ(gemLabels[1]->text(), "- - -") << "not a currency";
    EXPECT_EQ(gemLabels[2]->text(), "- - -") << "a product the service lacks";
    EXPECT_FALSE(purchases->getProductMetaData("com.example.unknown").has_value());
}

}  // namespace

namespace {

TEST_F(AdRewardsFixture, WithoutAPurchaseServiceNoPriceIsPromised) {
    // SetUp has registered a purchase service, so it is taken out before Open() and the components
    // start without one. The labels then show the dashes of an unavailable price, not the "..." of
    // one still on its way.
    engine::Services::Reset<platform::PurchaseService>();
    Open();
    manager->PopulateInAppButtons();
    EXPECT_EQ(gemLabels[0]->text(), "- - -");
    EXPECT_EQ(offerLabel->text(), "- - -");
}

}  // namespace
