// The timed offer buttons and the profit boost in the whole game scene: the button routines'
// rules, the buttons and their pop-ups as a player uses them, the boost's countdown, its end and
// its life across a minimize.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Text.h"
#include "game/audio/GameSoundsHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/screen/DialogState.h"
#include "game/screen/GameUI.h"
#include "game/screen/TimedOffers.h"
#include "game/services/AdsManager.h"
#include "platform/InternetAccess.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedPurchaseService.h"
#include "tests/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using game::AdsManager;
using game::GameUI;
using game::State;
using game::TimedOffers;

// Drives the offer buttons through a whole cycle. Closing a dialog starts waiting routines that
// bring out the boost button after about 20 seconds, the special offer after 30 and the gem button
// after 50; a tap then opens a pop-up, and a reward closes it and pays gems or starts the boost.
// The Offers fixture pins the random draws so that texts and sums can be compared exactly. Derived
// fixtures register their ad service or store before the scene opens and remove it after the scene
// has closed. The service registry and the profit factor outlive a scene, so each teardown puts
// them back.
constexpr const char* kGemButton = "GameUI/OfferButtons/GemButton";
constexpr const char* kBoostButton = "GameUI/OfferButtons/ProfitButtonL";
constexpr const char* kOfferButton = "GameUI/OfferButtons/SpecialOfferL";
constexpr const char* kCountdown = "GameUI/OfferButtons/ProfitImage";

// The internet, as a test switches it.
void SetOnline(bool online) {
    auto* net = engine::Services::Get<platform::InternetAccess>();
    // The cast gives null both when nothing is registered and when another kind of access is;
    // either way a scripted one is registered and fetched again. One that is already scripted is
    // switched in place, so a test can change the connection in the middle of a scene.
    auto* scripted = dynamic_cast<platform::ScriptedInternetAccess*>(net);
    if (!scripted) {
        engine::Services::Set<platform::InternetAccess>(std::make_shared<platform::ScriptedInternetAccess>());
        scripted = dynamic_cast<platform::ScriptedInternetAccess*>(
            engine::Services::Get<platform::InternetAccess>());
    }
    scripted->Set(online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                         : platform::NetworkReachability::NotReachable);
}

// The game scene with ad rewards whose draws are pinned: 7 gems a video, a 2x boost of 2 minutes,
// a pack of 120 gems.
struct Offers : scene::testing::GameSceneTest {
    // Belongs to the open scene: a test that closes and reopens the scene has to fetch it again.
    AdsManager* ads = nullptr;

    void SetUp() override {
        // Set before the scene opens, because the main screen looks at the connection when it
        // activates.
        SetOnline(true);
        Prepare();
        BeforeOpen();
        Open();
        ads = AdsManager::Instance;
        ASSERT_NE(ads, nullptr) << "the scene has its ad rewards";
        Pin(7, 2, 2);
        // The current value and both bounds are equal, so a new draw gives the same pack. 250000
        // is exact as a float, so the cash bounds and the double amount agree to the last digit.
        ads->_minGemsOffer = ads->_maxGemsOffer = ads->_gemsOffer = 120;
        ads->_cashOffer = 250000.0;
        ads->_minCashOffer = ads->_maxCashOffer = 250000.0f;
        world->Step(1.0 / 60.0);
    }
    void TearDown() override {
        // The scene closes first, while the internet service is still there. The profit factor is
        // static and would otherwise carry a 2x boost into the next test.
        GameSceneTest::TearDown();
        engine::Services::Reset<platform::InternetAccess>();
        AdsManager::OverAllProfitMultiplier = 1.0f;
    }
    // What a fixture sets up once the data folder is ready, before the scene opens.
    virtual void BeforeOpen() {}
    // Whatever the draws are, they draw these.
    void Pin(int gems, int factor, int minutes) {
        ads->_gemsOnVideo = ads->_minGemsOnVideo = ads->_maxGemsOnVideo = gems;
        ads->_profitMultiplier = ads->_minMultiplier = ads->_maxMultiplier = factor;
        ads->_timeForMultiply = static_cast<float>(minutes);
        ads->_minTime = minutes;
        // The length has its upper bound one higher than its lower: minutes 2 gives the range 2 to
        // 3, with 3 itself left out of the draw. Gems and factor use equal bounds instead.
        ads->_maxTime = minutes + 1;
    }

    GameUI* Screen() const { return GameUI::instance; }
    TimedOffers* Timed() const { return Screen()->Offers(); }
    // Asks for the whole chain of parents to be active, so a button inside a hidden panel counts
    // as hidden. A path that finds nothing also counts as hidden.
    bool Shown(const char* path) const {
        const GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A missing object or a missing text component gives a marker string instead of a crash, so a
    // wrong path shows up in the failure message.
    std::string TextOf(const char* path) const {
        const GameObject* o = Find(path);
        const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    // A dialog opened by its button and closed by its close control, as a player does.
    void OpenAndCloseADialog() {
        // The ASSERTs leave only this helper when they fail, not the test that called it; the test
        // goes on with its failure recorded.
        Tap("GameUI/BottomBar/TravelButton");
        ASSERT_EQ(Screen()->CurrentState(), State::TravelPanel);
        Tap("GameUI/DialogPanels/TravelPanel/CloseButton");
        ASSERT_EQ(Screen()->CurrentState(), State::Main);
    }
    // A boost video watched: the factor set, then the screen told.
    void BoostEarned() {
        // Stands in for the ad service: no video is shown and no payout delay passes, so the boost
        // starts at once from the pinned factor and length.
        AdsManager::OverAllProfitMultiplier = static_cast<float>(ads->_profitMultiplier);
        Screen()->ProfitMultiplierGiven();
    }
    std::string Music() const {
        const auto* sounds = game::GameSoundsHandler::instance.Get();
        const auto* music = sounds ? sounds->musicSound.Get() : nullptr;
        return music ? music->clip : std::string("<none>");
    }
};

// ---- the routines --------------------------------------------------------------------

TEST_F(Offers, ThreeDialogClosesWithinTheWaitShowTheGemButtonOnceAndOnlyTheFirstCopyDraws) {
    // The closes fall at 0, 10 and 20 seconds and the loop ends at 30, so the three copies are due
    // at 50, 60 and 70.
    for (int i = 0; i < 3; ++i) {
        OpenAndCloseADialog();
        Seconds(10.0);
    }
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 3u);
    EXPECT_FALSE(Shown(kGemButton));
    Seconds(20.5);  // 50 s after the first close
    ASSERT_TRUE(Shown(kGemButton));
    EXPECT_EQ(TextOf("GameUI/OfferButtons/GemButton/LabelPill/Text"), "Get 7 Gems");
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 2u);
    // The later copies find the button shown: they draw nothing and write nothing.
    Pin(9, 2, 2);
    // Brings the clock to about 71.5 seconds, past the second and third copies. A copy that drew
    // again would now write 9 gems, so the unchanged 7 shows that neither did.
    Seconds(21.0);
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 0u);
    EXPECT_EQ(TextOf("GameUI/OfferButtons/GemButton/LabelPill/Text"), "Get 7 Gems");
}

TEST_F(Offers, CopiesPastTheBoundDropTheOldestAndTheButtonWaitsFromTheLatestStart) {
    OpenAndCloseADialog();
    Seconds(10.0);
    // With the close at the start, this makes nine starts more than the bound, so the nine oldest
    // copies are dropped, the first close's among them. The survivors all date from second 10 and
    // are due at 60.
    for (size_t i = 0; i < TimedOffers::kMostWaiting + 8; ++i) Screen()->DialogClose();
    EXPECT_EQ(Timed()->WaitingGemRoutines(), TimedOffers::kMostWaiting);
    Seconds(40.5);  // the first close's copy would be due now: it went
    EXPECT_FALSE(Shown(kGemButton));
    Seconds(10.0);
    EXPECT_TRUE(Shown(kGemButton));
}

TEST_F(Offers, EachButtonComesOutAfterItsOwnDelay) {
    OpenAndCloseADialog();
    Seconds(19.5);
    EXPECT_FALSE(Shown(kBoostButton));
    // Steps frame by frame from 19.5 seconds, for one second at most, and stops on the frame where
    // the button appears. A longer jump would miss the slide, which is over within the half second
    // that follows.
    for (int frame = 0; frame < 60 && !Shown(kBoostButton); ++frame) world->Step(1.0 / 60.0);
    ASSERT_TRUE(Shown(kBoostButton));
    // It slides in from beyond the left edge to its place.
    GameObject* boost = Find(kBoostButton);
    EXPECT_TRUE(boost->GetComponent<engine::Animation>()->IsPlaying(TimedOffers::kComeOutL));
    world->Step(1.0 / 60.0);
    EXPECT_LT(boost->transform.WorldRect().x + boost->transform.WorldRect().w, 60.0f);
    Seconds(0.5);
    EXPECT_FALSE(boost->GetComponent<engine::Animation>()->isPlaying());
    // At rest the left edge is at 240 - 44 = 196.
    EXPECT_NEAR(boost->transform.WorldRect().x, 240.0f - 44.0f, 0.5f);
    EXPECT_FALSE(Shown(kOfferButton));
    // About 30.5 seconds after the close: the offer is out and the gem button is not. The 20
    // seconds further down lead past 50.
    Seconds(10.0);
    EXPECT_TRUE(Shown(kOfferButton));
    EXPECT_FALSE(Shown(kGemButton));
    Seconds(20.0);
    EXPECT_TRUE(Shown(kGemButton));
}

TEST_F(Offers, WithoutTheInternetWhenDueTheGemButtonStaysHiddenAndItsRoutineEnds) {
    OpenAndCloseADialog();
    // Goes offline after the routines have started, so what is tested is the check at the due time
    // and not the one at the start.
    SetOnline(false);
    Seconds(51.0);
    EXPECT_FALSE(Shown(kGemButton));
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 0u);
    // The two others do not ask again when due.
    EXPECT_TRUE(Shown(kBoostButton));
    EXPECT_TRUE(Shown(kOfferButton));
    // Offline, a dialog close starts none; online again, the next one does.
    OpenAndCloseADialog();
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 0u);
    SetOnline(true);
    OpenAndCloseADialog();
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 1u);
}

TEST_F(Offers, NoBoostButtonRoutineStartsWhileABoostRuns) {
    OpenAndCloseADialog();
    Seconds(21.0);
    Tap(kBoostButton);
    BoostEarned();  // closes the pop-up: a dialog close during the boost
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), 0u);
    // One copy from the first close, not due before 50 seconds, and one from the pop-up that the
    // reward closed.
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 2u);
    OpenAndCloseADialog();
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), 0u);
    // Three closes gave three offer copies, and at about 21 seconds the oldest is still short of
    // its 30. The boost had the same three closes but gained no copy from the last two.
    EXPECT_EQ(Timed()->WaitingOfferRoutines(), 3u);
}

TEST_F(Offers, CloseAllAdsButtonsHidesTheOfferAndCancelsTheWaitingCopies) {
    OpenAndCloseADialog();
    Seconds(31.0);
    ASSERT_TRUE(Shown(kOfferButton));
    // Starts a second offer copy while the button is already out, so the call below has both a
    // shown button and a waiting routine to deal with.
    OpenAndCloseADialog();
    Screen()->CloseAllAdsButtons();
    EXPECT_FALSE(Shown(kOfferButton));
    EXPECT_EQ(Timed()->WaitingOfferRoutines(), 0u);
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), 0u);
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 2u) << "the gem routines are not asked to stop";
    // The second copy would have been due 30 seconds after the second close; waiting 40 shows that
    // it was really cancelled and not merely left out of the count.
    Seconds(40.0);
    EXPECT_FALSE(Shown(kOfferButton));
    // OfferButtonShow starts it again, online only.
    SetOnline(false);
    Screen()->OfferButtonShow();
    EXPECT_EQ(Timed()->WaitingOfferRoutines(), 0u);
    SetOnline(true);
    Screen()->OfferButtonShow();
    Seconds(31.0);
    EXPECT_TRUE(Shown(kOfferButton));
}

// The balance the main screen finds when it activates, as the save holds it.
struct ActivationCase {
    const char* name;
    double balance;
    bool online;
    size_t routines;  // of each kind
};

class OffersAtActivation : public Offers, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(OffersAtActivation, StartWithEnoughCashAndTheInternet) {
    const ActivationCase& c = GetParam();
    game::GameHandler::instance->SetBalance(c.balance);
    // The order matters: the balance must be set before the save, and the connection before the
    // second Open, whose activation decides whether the routines start.
    Close();  // saves
    SetOnline(c.online);
    Open();
    ads = AdsManager::Instance;
    // Makes sure the reopened game has exactly the balance under test. A difference of one cent
    // would turn 34.99 into 35 and the case into another one.
    ASSERT_EQ(game::GameHandler::instance->CurrentBalance(), c.balance);
    EXPECT_EQ(Timed()->WaitingGemRoutines(), c.routines);
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), c.routines);
    EXPECT_EQ(Timed()->WaitingOfferRoutines(), c.routines);
}

INSTANTIATE_TEST_SUITE_P(Balances, OffersAtActivation,
                         ::testing::Values(ActivationCase{"JustBelow", 34.99, true, 0},
                                           ActivationCase{"Enough", 35.0, true, 1},
                                           ActivationCase{"EnoughButOffline", 1000.0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the buttons and the pop-ups -----------------------------------------------------------

TEST_F(Offers, TheGemButtonOpensItsPopUpAndMarksTheGemReward) {
    OpenAndCloseADialog();
    Seconds(51.0);
    // Leaves the two other reward marks set, as an earlier pop-up might, to show that the tap
    // clears them as well as setting its own.
    ads->ProfitMultiplierReward = ads->WelcomeDialogueDoubleReward = true;
    engine::LogCapture log;
    Tap(kGemButton);
    EXPECT_EQ(Screen()->CurrentState(), State::AdsPopup);
    EXPECT_TRUE(Shown("GameUI/DialogPanels/AdsPopup"));
    EXPECT_EQ(TextOf("GameUI/DialogPanels/AdsPopup/Content/AdsPopupText"),
              "Watch a short video and get 7 Gems.");
    EXPECT_TRUE(log.Contains("WatchVideoToGetGems"));
    EXPECT_TRUE(ads->GemsReward);
    EXPECT_FALSE(ads->WelcomeDialogueDoubleReward);
    EXPECT_FALSE(ads->ProfitMultiplierReward);
    EXPECT_TRUE(Shown("GameUI/DialogPanels/AdsPopup/Content/WatchButton"));
    EXPECT_TRUE(Shown("GameUI/DialogPanels/AdsPopup/CloseButton"));
}

// The pop-up says how long the boost lasts, with the hours from an hour on.
struct BoostLengthCase {
    const char* name;
    int factor;
    int minutes;
    const char* line;
};

class BoostPopUp : public Offers, public ::testing::WithParamInterface<BoostLengthCase> {};

TEST_P(BoostPopUp, SaysTheFactorAndTheLength) {
    const BoostLengthCase& c = GetParam();
    OpenAndCloseADialog();
    Seconds(21.0);
    // Pinned after the button has come out and before the tap. Current values and bounds are all
    // set, so the pop-up shows them whether or not the tap draws again.
    Pin(7, c.factor, c.minutes);
    engine::LogCapture log;
    Tap(kBoostButton);
    EXPECT_EQ(Screen()->CurrentState(), State::AdsPopup);
    EXPECT_EQ(TextOf("GameUI/DialogPanels/AdsPopup/Content/AdsPopupText"), c.line);
    // Matched letter for letter, spelling included: a factor of 3 needs WatchVideoToGet_3X_Porfit
    // in the log.
    EXPECT_TRUE(log.Contains("WatchVideoToGet_" + std::to_string(c.factor) + "X_Porfit"));
    EXPECT_TRUE(ads->ProfitMultiplierReward);
    EXPECT_FALSE(ads->GemsReward);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, BoostPopUp,
    ::testing::Values(
        BoostLengthCase{"TwoMinutes", 2, 2, "Watch a short video and get 2x profit for 02:00"},
        BoostLengthCase{"FiftyNineMinutes", 3, 59, "Watch a short video and get 3x profit for 59:00"},
        // Never "15:00".
        BoostLengthCase{"SeventyFiveMinutes", 2, 75, "Watch a short video and get 2x profit for 01:15:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offers, TheBoostButtonDuringABoostChangesNothing) {
    OpenAndCloseADialog();
    Seconds(21.0);
    Tap(kBoostButton);
    BoostEarned();
    ASSERT_EQ(Screen()->CurrentState(), State::Main);
    // The marks are set opposite to what a working boost tap leaves, so any handling of the tap
    // would flip them and be noticed.
    ads->GemsReward = true;
    ads->ProfitMultiplierReward = false;
    const std::string line = TextOf("GameUI/DialogPanels/AdsPopup/Content/AdsPopupText");
    engine::LogCapture log;
    ASSERT_TRUE(Shown(kBoostButton)) << "the button stays while the boost runs";
    Tap(kBoostButton);
    EXPECT_EQ(Screen()->CurrentState(), State::Main);
    EXPECT_FALSE(Shown("GameUI/DialogPanels/AdsPopup"));
    // The common beginning of the gem and boost events, so neither may be logged.
    EXPECT_FALSE(log.Contains("WatchVideoToGet"));
    EXPECT_TRUE(ads->GemsReward);
    EXPECT_FALSE(ads->ProfitMultiplierReward);
    EXPECT_EQ(TextOf("GameUI/DialogPanels/AdsPopup/Content/AdsPopupText"), line);
}

TEST_F(Offers, TheSpecialOfferDrawsAPackAndShowsIt) {
    OpenAndCloseADialog();
    Seconds(31.0);
    ASSERT_TRUE(Shown(kOfferButton));
    Tap(kOfferButton);
    EXPECT_EQ(Screen()->CurrentState(), State::SpecialOffers);
    // The expected amounts are read after the tap, so they are those of the pack the tap has
    // drawn.
    EXPECT_EQ(TextOf("GameUI/DialogPanels/SpecialOffers/Content/GemsRow/Amount"),
              std::to_string(ads->_gemsOffer));
    EXPECT_EQ(TextOf("GameUI/DialogPanels/SpecialOffers/Content/CashRow/Amount"),
              game::MoneyFormat::Default(ads->_cashOffer));
    EXPECT_TRUE(Shown("GameUI/DialogPanels/SpecialOffers/Content/BuyButton"));
    // Closed, the button stays: only CloseAllAdsButtons hides it.
    Tap("GameUI/DialogPanels/SpecialOffers/CloseButton");
    EXPECT_EQ(Screen()->CurrentState(), State::Main);
    EXPECT_TRUE(Shown(kOfferButton));
    // The same handlers called directly, without a button, must lead to the same dialogs.
    Screen()->SpecialOffersClicked();
    EXPECT_EQ(Screen()->CurrentState(), State::SpecialOffers);
    Screen()->DialogClose();
    Screen()->AdsPopupClicked();
    EXPECT_EQ(Screen()->CurrentState(), State::AdsPopup);
}

// ---- the rewards and the boost -------------------------------------------------------------

TEST_F(Offers, GemsGivenPaysHidesTheButtonAndWaitsAWholeDelayForTheNext) {
    OpenAndCloseADialog();
    Seconds(51.0);
    Tap(kGemButton);
    const int32_t gems = game::GameHandler::instance->TotalGems();
    Screen()->GemsGiven();
    EXPECT_EQ(game::GameHandler::instance->TotalGems(), gems + 7);
    EXPECT_EQ(Screen()->CurrentState(), State::Main);
    EXPECT_FALSE(Shown(kGemButton));
    // The copy the dialog close started goes with the stop: one copy waits.
    EXPECT_EQ(Timed()->WaitingGemRoutines(), 1u);
    // Counted from the payment: 49 seconds are too few, and 50.5 are enough. Time spent before the
    // payment does not shorten the wait.
    Seconds(49.0);
    EXPECT_FALSE(Shown(kGemButton));
    Seconds(1.5);
    EXPECT_TRUE(Shown(kGemButton));
}

TEST_F(Offers, TheBoostCountsDownEachSecondThenEnds) {
    OpenAndCloseADialog();
    Seconds(21.0);
    Tap(kBoostButton);
    const std::string normal = Music();
    BoostEarned();
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_EQ(TextOf("GameUI/OfferButtons/ProfitImage/ProfitText"), "2X 02:00");
    std::vector<std::string> seen;
    // A boost of 2 minutes needs about 120 rounds; the limit of 130 ends the loop if the boost
    // never does.
    for (int i = 0; i < 130 && Timed()->_isGettingAdsProfit; ++i) {
        Seconds(1.0);
        // Asked again because the boost may have ended within this second, when the countdown is
        // already hidden and its text no longer belongs to the series.
        if (Timed()->_isGettingAdsProfit)
            seen.push_back(TextOf("GameUI/OfferButtons/ProfitImage/ProfitText"));
        if (i == 0) {
            EXPECT_NE(Music(), normal) << "the fast track while the boost runs";
        }
    }
    ASSERT_GE(seen.size(), 119u);
    // Both are accepted, since frame steps may add up to slightly less than a whole second.
    EXPECT_TRUE(seen.front() == "2X 01:59" || seen.front() == "2X 02:00") << seen.front();
    EXPECT_EQ(seen.back(), "2X 00:00");
    // Comparing as text is enough here: each line has the same width with zero-padded numbers, so
    // 2X 01:59 sorts below 2X 02:00.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]) << i;
    // The end: the factor back to 1, the button and the countdown gone, the music back.
    EXPECT_EQ(static_cast<float>(AdsManager::OverAllProfitMultiplier), 1.0f);
    EXPECT_FALSE(Shown(kBoostButton));
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_EQ(Music(), normal);
    // Closing the pop-up started no boost routine because the boost was running, so this one comes
    // from the boost's end.
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), 1u) << "online: the next boost button is on its way";
}

TEST_F(Offers, ABoostEndingOfflineStartsNoBoostButtonRoutine) {
    OpenAndCloseADialog();
    Seconds(21.0);
    // The shortest whole length, one minute, so 61 seconds are enough to reach the end. The
    // connection goes after the boost has begun, and the end has to ask for it anew.
    Pin(7, 3, 1);
    Tap(kBoostButton);
    BoostEarned();
    SetOnline(false);
    Seconds(61.0);
    EXPECT_FALSE(Timed()->_isGettingAdsProfit);
    EXPECT_EQ(static_cast<float>(AdsManager::OverAllProfitMultiplier), 1.0f);
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), 0u);
}

TEST_F(Offers, ABoostOutlivesAMinimizeAndTheWelcomeBack) {
    // A managed business, so that the restore pays the time away and welcomes the player back.
    Tap("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton");
    Tap("GameUI/BottomBar/ManagersButton");
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    // Closes the manager panel and so starts the routines; 21 seconds later the boost button is
    // out.
    Screen()->DialogClose();
    Seconds(21.0);
    Tap(kBoostButton);
    BoostEarned();
    Seconds(10.0);
    const float left = Timed()->Timer;
    const std::string fast = Music();
    world->SendApplicationPause(true);
    world->SendApplicationFocus(false);
    // Moves the clock 300 seconds ahead without running a frame. That is more than the 110 seconds
    // or so the boost has left, so a countdown measured by the clock would be over. The time zone
    // offset is kept.
    now = game::DateTime::FromUtcTicks(now.UtcTicks() + 300 * game::DateTime::TicksPerSecond,
                                       now.OffsetMinutes);
    world->SendApplicationPause(false);
    world->SendApplicationFocus(true);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(Screen()->CurrentState(), State::WelcomeBackPanel);
    EXPECT_TRUE(Timed()->_isGettingAdsProfit);
    // The single frame after the return costs about 0.017 seconds, well within the tolerance; the
    // time away costs nothing.
    EXPECT_NEAR(Timed()->Timer, left, 0.05f);
    EXPECT_EQ(static_cast<float>(AdsManager::OverAllProfitMultiplier), 2.0f);
    EXPECT_TRUE(Shown(kBoostButton));
    EXPECT_EQ(Music(), fast);
    Seconds(1.0);
    EXPECT_TRUE(Shown(kCountdown));
    Screen()->DialogClose();
    EXPECT_EQ(Timed()->WaitingBoostRoutines(), 0u);
    // About 71 of the boost's 120 seconds have been played by now, so it must still be running.
    Seconds(60.0);
    EXPECT_TRUE(Timed()->_isGettingAdsProfit);
}

// ---- a player's path, with the ad service ----------------------------------------------------

// The offers over a scripted ad service whose rewarded video is ready.
struct OffersWithVideos : Offers {
    std::shared_ptr<platform::ScriptedAdService> service = std::make_shared<platform::ScriptedAdService>();

    void SetUp() override {
        // Must be ready before Offers::SetUp, which opens the scene. The same 4 is asked for again
        // when Watch counts the videos shown.
        service->SetRewardedVideoAvailable(4, true);
        engine::Services::Set<platform::AdService>(service);
        Offers::SetUp();
    }
    void TearDown() override {
        Offers::TearDown();
        engine::Services::Reset<platform::AdService>();
    }
    void Watch() {
        Tap("GameUI/DialogPanels/AdsPopup/Content/WatchButton");
        // The service counts over the whole test, so each call expects one more than the call
        // before. The macro evaluates its arguments once, so the counter goes up by one.
        ASSERT_EQ(service->Count(platform::ScriptedAdService::CallKind::ShowRewardedVideo, 4), ++_shown);
        service->CompleteRewardedVideo();
        Seconds(1.1);  // the payout waits a second
    }

private:
    int _shown = 0;
};

TEST_F(OffersWithVideos, ANewPlayerWatchesForGemsThenForABoost) {
    Tap("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton");
    OpenAndCloseADialog();
    Seconds(51.0);
    const int32_t gems = game::GameHandler::instance->TotalGems();
    Tap(kGemButton);
    Watch();
    EXPECT_EQ(game::GameHandler::instance->TotalGems(), gems + 7);
    EXPECT_FALSE(Shown(kGemButton));
    GameObject* congratulation = GameObject::FindByName("CongratulationDialog");
    ASSERT_NE(congratulation, nullptr);
    EXPECT_TRUE(congratulation->activeInHierarchy());
    // Hidden directly and not through DialogClose, which would start further waiting routines.
    congratulation->SetActive(false);

    // The gem pop-up closed unwatched leaves its mark; the boost's video pays the boost.
    ASSERT_TRUE(Shown(kBoostButton));
    Tap(kBoostButton);
    Tap("GameUI/DialogPanels/AdsPopup/CloseButton");
    // Sets the gem mark once more and closes the pop-up without a video. The boost tap that
    // follows must replace the mark, or Watch would pay 7 gems again.
    Screen()->AdsVideoToGemsClicked();
    Screen()->DialogClose();
    Tap(kBoostButton);
    Watch();
    EXPECT_TRUE(Timed()->_isGettingAdsProfit);
    EXPECT_EQ(static_cast<float>(AdsManager::OverAllProfitMultiplier), 2.0f);
    // Watch runs 1.1 seconds and the payout takes the first one, so 0.1 of the 120 seconds is used
    // up and about 119.9 remain.
    EXPECT_NEAR(Timed()->Timer, 120.0f - 0.1f, 0.05f)
        << "the boost starts with the payout, a second after the video";
    EXPECT_EQ(game::GameHandler::instance->TotalGems(), gems + 7) << "no gems for the boost's video";
    EXPECT_EQ(Screen()->CurrentState(), State::Main);
    EXPECT_TRUE(Shown(kCountdown));
}

// The same with interstitials allowed at a dialog close, their delay long past.
struct OffersWithInterstitials : OffersWithVideos {
    // Written once the data folder is ready and before the scene opens, so the game finds it when
    // it loads.
    void BeforeOpen() override { engine::PlayerPrefs::SetInt(game::Prefs::enableAds.key, 1); }
    void DelayPassed() {
        // Moves the game's clock an hour ahead without running frames, so waiting routines and a
        // running boost do not advance.
        now = game::DateTime::FromUtcTicks(now.UtcTicks() + 3600 * game::DateTime::TicksPerSecond,
                                           now.OffsetMinutes);
    }
    int Interstitials() const {
        return service->Count(platform::ScriptedAdService::CallKind::ShowInterstitial);
    }
};

// An ad break that just ended asks for no other: the rewards close the dialogs without the
// interstitial that a player's close asks for.
TEST_F(OffersWithInterstitials, AVideosRewardClosesTheDialogsWithoutAnInterstitial) {
    OpenAndCloseADialog();
    Seconds(51.0);
    // Called before each video, so that an interstitial is due by time and its absence can only
    // come from how the reward closes the dialogs.
    DelayPassed();
    Tap(kGemButton);
    Watch();
    EXPECT_EQ(Interstitials(), 0) << "the gems' video";
    GameObject::FindByName("CongratulationDialog")->SetActive(false);
    DelayPassed();
    Tap(kBoostButton);
    Watch();
    ASSERT_TRUE(Timed()->_isGettingAdsProfit);
    EXPECT_EQ(Interstitials(), 0) << "the boost's video";
    DelayPassed();
    OpenAndCloseADialog();
    // The count covers the whole test, so this is the first interstitial. It also shows that the
    // zeros above did not come from interstitials being switched off.
    EXPECT_EQ(Interstitials(), 1) << "a player's close still asks";
}

}  // namespace

namespace {

// The special offer over a store whose products are ready: the pack's price on its button, and
// its purchase carrying what the offer showed.
struct OffersWithAStore : Offers {
    std::shared_ptr<platform::ScriptedPurchaseService> store =
        std::make_shared<platform::ScriptedPurchaseService>();

    void SetUp() override {
        engine::Services::Set<platform::PurchaseService>(store);
        Offers::SetUp();
        // Every product the game registered, at 2.99 dollars.
        std::vector<platform::Product> products;
        // The list of registered products is filled while the scene opens, which is why the
        // catalogue is built after Offers::SetUp. It has to be in place before the initialization
        // is reported as a success.
        for (const platform::ProductDefinition& d : store->Registered()) {
            platform::Product p;
            p.definition = d;
            p.metadata.isoCurrencyCode = "USD";
            p.metadata.localizedPriceString = "2.99";
            p.metadata.localizedPrice = 2.99;
            p.availableToPurchase = true;
            products.push_back(p);
        }
        store->SetCatalogue(std::move(products));
        ASSERT_TRUE(store->SucceedInitialization());
    }
    void TearDown() override {
        Offers::TearDown();
        engine::Services::Reset<platform::PurchaseService>();
    }
};

TEST_F(OffersWithAStore, TheBuyButtonShowsThePacksPriceAndBuysWhatTheOfferShows) {
    OpenAndCloseADialog();
    Seconds(31.0);
    Tap(kOfferButton);
    ASSERT_EQ(Screen()->CurrentState(), State::SpecialOffers);
    EXPECT_EQ(TextOf("GameUI/DialogPanels/SpecialOffers/Content/BuyButton/Text"), "USD 2.99");
    EXPECT_EQ(TextOf("GameUI/DialogPanels/SpecialOffers/Content/BuyButton/Caption"), "Buy");
    // Read before the purchase, so the last check compares the pack with what the player saw when
    // tapping Buy.
    const std::string shownGems = TextOf("GameUI/DialogPanels/SpecialOffers/Content/GemsRow/Amount");
    Tap("GameUI/DialogPanels/SpecialOffers/Content/BuyButton");
    ASSERT_EQ(store->PurchasesStarted().size(), 1u);
    EXPECT_EQ(store->PurchasesStarted()[0].productId, "com.meadowmere.offerpack");
    // The payload carries both gems and cash, built by the same function from the amounts of the
    // current offer, so a purchase that passed on other amounts would differ.
    EXPECT_EQ(store->PurchasesStarted()[0].payload,
              AdsManager::PackPayload(ads->_gemsOffer, ads->_cashOffer));
    EXPECT_EQ(std::to_string(ads->_gemsOffer), shownGems);
}

}  // namespace
