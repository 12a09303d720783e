// The whole game scene: every way a dialog opens puts it on top of the stack of what is open,
// where the back key and the capture of taps find it; an award's reward flies over the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/widgets/Collider2D.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/effects/CashHolderPulse.h"
#include "game/effects/CounterEcho.h"
#include "game/effects/GemAnimation.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/GameUI.h"
#include "game/screen/UnlockOfferDialog.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

struct StackFixture : scene::testing::GameSceneTest {
    int backOnMain = 0;
    // Its callback uses the fixture's counter. Members are destroyed in reverse order, so the
    // connection goes before the counter does.
    engine::ScopedConnection backListener;

    void SetUp() override {
        // The base class opens the scene first, so the tutorial flag below is set in a game that
        // is already running.
        GameSceneTest::SetUp();
        backListener = GameUI::OnBackOnMainScreen.Connect([this] { ++backOnMain; });
        // The first purchases of the tutorial are behind the player.
        engine::PlayerPrefs::SetString(GameConstants::tutorialShowed, "Yes");
    }
    GameUI& Screen() const { return *GameUI::instance; }
    GameHandler& Ledger() const { return *GameHandler::instance; }
    // The key is only noted by the first call; the frame stepped after it gives the game the
    // chance to act on it.
    void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        world->Step(1.0 / 60.0);
    }
    // Gives an empty string when nothing is open, which is what the table below uses for "nothing
    // under it".
    std::string Top() const {
        GameObject* top = Screen().TopOpen();
        return top ? top->name() : "";
    }
    bool Overlay() const { return Find("GameUI/DialogPanels/OverlayImage")->activeSelf(); }
};

// ---- each way a dialog opens ----

struct Opening {
    const char* name;
    // Takes the fixture as an argument because the table is built before any fixture exists.
    std::function<void(StackFixture&)> open;
    const char* top;    // what lies on top once it is open
    const char* under;  // what is still open under it ("" for nothing)
    bool overlay;       // the main screen's overlay dims what lies under it
};

void PrintTo(const Opening& o, std::ostream* os) {
    *os << o.name;
}

class Openings : public StackFixture, public ::testing::WithParamInterface<Opening> {};

TEST_P(Openings, PutTheDialogOnTopWhereTheBackKeyAndTheTapsFindIt) {
    const Opening& o = GetParam();
    o.open(*this);
    // A fatal failure inside the opening function leaves only that function, so the test has to
    // stop itself here.
    if (HasFatalFailure()) return;
    world->Step(1.0 / 60.0);
    ASSERT_EQ(Top(), o.top);
    EXPECT_EQ(Overlay(), o.overlay);
    // Kept to show that the tap on the bar changes neither the dialog on top nor the screen's
    // state.
    const State state = Screen().CurrentState();

    // A tap on the bottom bar goes nowhere while the dialog is open.
    Tap("GameUI/BottomBar/UpgradesButton");
    EXPECT_EQ(Top(), o.top) << "the tap went through to the bar";
    EXPECT_EQ(Screen().CurrentState(), state);
    EXPECT_FALSE(Find("GameUI/DialogPanels/UpgradePanel")->activeSelf());

    Back();
    // One key press closes one dialog. For a manager's detail over the managers, the first press
    // uncovers ManagerPanel, a second empties the stack, and only the one after that reaches the
    // main screen and raises the counter to 1.
    EXPECT_EQ(Top(), o.under);
    EXPECT_EQ(backOnMain, 0) << "the key closed a dialog; it did not also ask to leave";
    while (!Top().empty()) Back();
    EXPECT_EQ(Screen().CurrentState(), State::Main);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(backOnMain, 0);
    Back();
    EXPECT_EQ(backOnMain, 1) << "with nothing open the main screen takes the key";
}

void CannotPayTheSecondBusiness(StackFixture& f) {
    // With a balance of 1 the purchase cannot be paid, and the click opens the store instead.
    f.Ledger().SetBalance(1);
    f.Business(1)->gameObject()->GetComponent<BusinessUI>()->BuyStoreClick();
}

void UnlockOffer(StackFixture& f) {
    // Without gems the player has a reason to use the offer's button that leads to the store.
    f.Ledger().SetGems(0);
    f.Screen().UnlockBusinessOnGems(2, f.Business(1));
}

// The overlay is expected for the dialogs under DialogPanels and for the manager's detail above
// one of them, but not for the unlock offer or the milestone. When the store is reached from the
// unlock offer nothing is left under it: the offer gives way to the store, whereas the managers
// stay open beneath it.
INSTANTIATE_TEST_SUITE_P(
    Table, Openings,
    ::testing::Values(
        Opening{"AStoreForAPurchaseThePlayerCannotPay", CannotPayTheSecondBusiness, "PurchasingPanel", "",
                true},
        Opening{"TheUnlockOffer", UnlockOffer, "UnlockByGemsAndCashDialog", "", false},
        Opening{"TheStoreOfGetGemsOnTheUnlockOffer",
                [](StackFixture& f) {
                    UnlockOffer(f);
                    f.Tap("UnlockByGemsAndCashDialog/Card/Content/BuyGemsButton");
                },
                "PurchasingPanel", "", true},
        Opening{"TheMilestone", [](StackFixture& f) { f.Screen().ShowMileStoneDialog(); }, "MileStoneDialog",
                "", false},
        Opening{"AManagersDetailOverTheManagers",
                [](StackFixture& f) {
                    f.Tap("GameUI/BottomBar/ManagersButton");
                    f.Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/Picture");
                },
                "ManagerDetailDialog", "ManagerPanel", true},
        Opening{"TheStoreOverTheManagers",
                [](StackFixture& f) {
                    f.Tap("GameUI/BottomBar/ManagersButton");
                    f.Screen().OpenStore();
                },
                "PurchasingPanel", "ManagerPanel", true},
        Opening{"ABottomBarDialog", [](StackFixture& f) { f.Tap("GameUI/BottomBar/AchievementsButton"); },
                "AchievementsPanel", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackFixture, TheStoreOfGetGemsClosesWithoutTheOffersLeftoverState) {
    UnlockOffer(*this);
    Tap("UnlockByGemsAndCashDialog/Card/Content/BuyGemsButton");
    EXPECT_EQ(Screen().CurrentState(), State::PurchasingPanel) << "the state is the store's, not the offer's";
    Tap("GameUI/DialogPanels/PurchasingPanel/CloseButton");
    // Closing the store must lead straight to the main screen, with neither the offer nor its
    // state coming back.
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(Screen().CurrentState(), State::Main);
}

TEST_F(StackFixture, ACloseControlOverAnotherDialogLeavesThatOneOpen) {
    Tap("GameUI/BottomBar/ManagersButton");
    // Opened by a direct call, because the bar's own store button is out of reach while the
    // managers are open.
    Screen().OpenStore();
    Tap("GameUI/DialogPanels/PurchasingPanel/CloseButton");
    EXPECT_EQ(Top(), "ManagerPanel");
    // The overlay is shared by the dialogs, so closing the upper one must not switch it off while
    // the lower one still needs it.
    EXPECT_TRUE(Overlay());
    Tap("GameUI/DialogPanels/ManagerPanel/CloseButton");
    EXPECT_EQ(Top(), "");
    EXPECT_FALSE(Overlay());
}

TEST_F(StackFixture, ABirdUnderTheStoreOfAPurchaseThePlayerCannotPayPaysNothing) {
    CannotPayTheSecondBusiness(*this);
    // A bird that pays when tapped, held still beside the store's card, over the column.
    GameObject* bird = GameObject::Create("TestBird", Find("GameUI/Meadow"));
    bird->transform.size = {96, 96};
    bird->transform.SetPosition({360, 1100});
    // The bird gets both an image that takes taps and a collider, so it could be reached by either
    // way of finding what lies under a press.
    bird->AddComponent<engine::Image>()->raycastTarget = true;
    bird->AddComponent<engine::BoxCollider2D>();
    bird->AddComponent<TouchOnRewardedBirds>();
    world->Step(1.0 / 60.0);
    // Read after a frame with the bird in place, so the comparison covers the tap alone.
    const double balance = Ledger().CurrentBalance();
    const int32_t gems = Ledger().TotalGems();
    events.Tap({360, 1100});
    // The press counts as used although the point lies beside the store's card; that is what keeps
    // the bird from reacting to it.
    EXPECT_TRUE(engine::Input::PressConsumed()) << "the store took the press";
    world->Step(1.0 / 60.0);
    EXPECT_FALSE(bird->GetComponent<TouchOnRewardedBirds>()->RewardeGiven);
    EXPECT_DOUBLE_EQ(Ledger().CurrentBalance(), balance);
    EXPECT_EQ(Ledger().TotalGems(), gems);
}

TEST_F(StackFixture, AHintOpenedWithAHoleLetsItsOneControlBeneathTakeTaps) {
    // A lesson's hint: a dim over everything that points at the managers button.
    GameObject* hint = GameObject::Create("Hint", GameObject::FindByName("GameScene"));
    hint->transform.SetPosition({360, 640});
    hint->transform.size = {720, 1280};
    hint->AddComponent<engine::Image>()->raycastTarget = true;
    // The second argument is the one control that still takes taps through the hint.
    Screen().OpenOnTop(hint, Find("GameUI/BottomBar/ManagersButton"));
    Tap("GameUI/BottomBar/UpgradesButton");
    EXPECT_EQ(Screen().CurrentState(), State::Main) << "every other control stays out of reach";
    Tap("GameUI/BottomBar/ManagersButton");
    EXPECT_EQ(Screen().CurrentState(), State::ManagerPanel) << "the one it points at takes the tap";
    // The managers dialog opened underneath: the state names it, but the hint keeps its place on
    // top. The back key therefore removes the hint first and leaves the dialog open.
    EXPECT_EQ(Top(), "Hint") << "and the hint stays over it";
    Back();
    EXPECT_EQ(Top(), "ManagerPanel");
}

// ---- an award's reward flies to its counter over the dialog ----

TEST_F(StackFixture, ACollectedAwardFliesToItsCounterOverTheDialogAndTheCounterShowsIt) {
    // Turns the first row into a tap award with a goal of 1 and a reward of 7 gems. The stored
    // count of 1 meets that goal, so the check below unlocks it before the dialog opens.
    auto& rows = PersistData::instance->AchievementHandler;
    AchievementHandler* handler = rows[0].Get();
    AchievementModel& a = *handler->AchievmentInfo;
    a.Type = AchievmentType::TapRewardsUnlocked;
    a.Quantity = 1;
    a.RType = RewardType::Gems;
    a.GemsReward = 7;
    engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, 1);
    AchievementUI::CheckTapAchievements();
    Tap("GameUI/BottomBar/AchievementsButton");
    auto* row = handler->GetComponent<AchievementUI>();
    const int32_t gems = Ledger().TotalGems();
    // Noted before the tap, because collecting moves the row and its control to another place in
    // the list.
    const engine::Vec2 collect = row->_collect->gameObject()->transform.Position();
    Tap(row->_collect->gameObject());
    // The gems are credited at once; the flight that follows is only for show.
    EXPECT_EQ(Ledger().TotalGems(), gems + 7);

    GameObject* over = Find("GameUI/FlyInsOverDialogs");
    GameObject* panels = Find("GameUI/DialogPanels");
    ASSERT_NE(over, nullptr);
    // Siblings are drawn in order, so the higher index is what puts the flight above the dialogs.
    EXPECT_GT(over->GetSiblingIndex(), panels->GetSiblingIndex()) << "drawn over the dialogs";
    GameObject* flyIn = over->Find("GemFlyIn");
    ASSERT_NE(flyIn, nullptr) << "the reward flies";
    ASSERT_NE(flyIn->GetComponent<GemAnimation>(), nullptr);
    GameObject* echo = flyIn->Find("CounterEcho");
    ASSERT_NE(echo, nullptr) << "the counter it lands on is seen over the overlay";
    EXPECT_EQ(echo->transform.Position(), Find("GameUI/TopBar/GemsHolder")->transform.Position());
    // The echo gets a frame to take over the counter's new text before it is read.
    world->Step(1.0 / 60.0);
    EXPECT_EQ(echo->Find("Text")->GetComponent<engine::Text>()->text(), std::to_string(gems + 7));

    // It starts at the collect control (before the collected row moved to the end of the list)
    // and lands on the counter, which pulses.
    EXPECT_EQ(flyIn->Find("Point0")->transform.Position(), collect);
    const auto* pulse = Find("GameUI/TopBar")->GetComponent<CashHolderPulse>();
    // Compared as a difference, so pulses from before the flight do not matter, and exactly one
    // more is expected on landing.
    const int pulses = pulse->timesPlayed;
    Seconds(1.2);
    EXPECT_EQ(pulse->timesPlayed, pulses + 1);
    Seconds(1.0);
    EXPECT_EQ(over->Find("GemFlyIn"), nullptr) << "the effect goes once it has landed";
}

}  // namespace
