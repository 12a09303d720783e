// The award rows in the whole game scene: each kind of goal reached the ways a player reaches
// it, the rewards paid once, the alert dot, the order of the list, and saves from before the
// rows existed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/GameUI.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";
constexpr std::string_view kList = "GameUI/DialogPanels/AchievementsPanel/Content/AchievementList/Content/";

// Every goal carries 7 gems, the number the text and reward tests look for. The counted kinds are
// given a quantity; ProfitEarned is given an amount and a quantity of 0.
AchievementModel Goal(AchievmentType type, int32_t quantity, double amount = 0.0) {
    AchievementModel a;
    a.Type = type;
    a.Quantity = quantity;
    a.AmountEarned = amount;
    a.GemsReward = 7;
    return a;
}

// Open(i) below would hide the base's Open(), which starts the scene; the using line keeps both
// callable. Tests that close and open the game again need the base's one.
struct AwardsFixture : scene::testing::GameSceneTest {
    using GameSceneTest::Open;
    GameHandler& Ledger() const { return *GameHandler::instance; }
    // Indices count from 0 and scene names from 1: i = 0 gives ".../Business1/...".
    std::string BusinessPath(size_t i, std::string_view rest) const {
        return std::string(kColumn) + "Business" + std::to_string(i + 1) + "/" + std::string(rest);
    }
    // The first store of business i, bought as the player does.
    void Open(size_t i) {
        // The balance is replaced, not added to: one more than the price, whatever was there
        // before.
        Ledger().SetBalance(Business(i)->NextStoreCost() + 1.0);
        Tap(BusinessPath(i, "PurchasePanel/BuyBusinessButton"));
        // A failed ASSERT leaves only this helper, not the test that called it; a caller that must
        // not go on has to ask HasFatalFailure().
        ASSERT_EQ(Business(i)->BusinessInfo->BusinessCount, 1) << i;
    }
    // The scene's first rows take the given goals; the other rows are no longer watched.
    std::vector<AchievementUI*> Rows(std::vector<AchievementModel> goals) {
        // A reference to the game's own list, so the assignment at the end changes what the game
        // itself goes through. There must be at least as many scene rows as goals, since list[i]
        // is read by index alone.
        auto& list = PersistData::instance->AchievementHandler;
        std::vector<AchievementUI*> rows;
        std::vector<engine::Ref<AchievementHandler>> kept;
        for (size_t i = 0; i < goals.size(); ++i) {
            AchievementHandler* h = list[i].Get();
            *h->AchievmentInfo = goals[i];
            // The goal was copied into the record the row already holds, so handler and row go on
            // sharing one object.
            kept.push_back(h);
            rows.push_back(h->GetComponent<AchievementUI>());
        }
        // Only the list gets shorter. The dropped rows remain game objects in the scene, which
        // matters to tests that count the children of the list.
        list = kept;
        return rows;
    }
    // The row and its handler are components of the same game object, so the record is read where
    // the game keeps it and not from a copy of the goal.
    static const AchievementModel& Record(AchievementUI* row) {
        return *row->GetComponent<AchievementHandler>()->AchievmentInfo;
    }
    bool DotShown() const { return GameUI::instance->AchievementDotShown(); }
};

// ---- each kind of goal, reached as a player reaches it ----

struct Reach {
    const char* name;
    // Rows() writes it over the scene's first row, so the case does not depend on the designer's
    // list.
    AchievementModel goal;
    std::function<void(AwardsFixture&)> before;  // brings the game just short of the goal
    std::function<void(AwardsFixture&)> reach;   // passes it, with the check that follows
};

// GoogleTest finds this by argument lookup and prints the case by its name; otherwise it would
// show the bytes of the struct.
void PrintTo(const Reach& r, std::ostream* os) {
    *os << r.name;
}

class AwardGoals : public AwardsFixture, public ::testing::WithParamInterface<Reach> {};

// The same row is looked at twice, after "before" and after "reach". The first look proves that
// the goal alone makes the difference, the second that an unlock lights the dot and offers the
// button but does not collect by itself.
TEST_P(AwardGoals, UnlockWhenTheGoalIsReachedAndNotBefore) {
    const Reach& r = GetParam();
    // The goal is in place before anything is bought, so the checks made during "before" already
    // meet this row and must leave it locked.
    AchievementUI* row = Rows({r.goal})[0];
    r.before(*this);
    // An ASSERT that fails inside the lambda returns only from the lambda; without this line the
    // test would go on from a half-prepared game.
    if (HasFatalFailure()) return;
    // More than a second of play lets the scene make whatever checks it makes by itself, so the
    // row is shown to be locked after them and not merely ahead of them.
    Seconds(1.1);
    EXPECT_FALSE(Record(row).IsUnlocked);
    EXPECT_FALSE(DotShown());
    r.reach(*this);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Record(row).IsUnlocked);
    EXPECT_FALSE(Record(row).IsCollected);
    EXPECT_TRUE(DotShown());
    EXPECT_TRUE(row->_collect->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AwardGoals,
    ::testing::Values(
        Reach{"ThirdBusinessByItsFirstStore", Goal(AchievmentType::BusinessUnlocked, 3),
              [](AwardsFixture& f) {
                  f.Open(0);
                  f.Open(1);
              },
              [](AwardsFixture& f) { f.Open(2); }},
        // Not reached through the check as the purchase makes it, but through the offer of
        // cash and gems: the row still unlocks.
        Reach{"ThirdBusinessThroughTheUnlockOffer", Goal(AchievmentType::BusinessUnlocked, 3),
              [](AwardsFixture& f) {
                  f.Open(0);
                  f.Open(1);
              },
              [](AwardsFixture& f) {
                  GameUI& ui = *GameUI::instance;
                  f.Ledger().SetTotalGems(1000);
                  // Exactly the price, without the extra 1 that Open(i) adds, and the gems are set
                  // as well, since the offer takes both.
                  f.Ledger().SetBalance(f.Business(2)->NextStoreCost());
                  // The offer is made for the third business first and then accepted by its
                  // button. The count asserted afterwards tells a refused offer from a row that
                  // failed to unlock.
                  ui.UnlockBusinessOnGems(f.Business(2)->BusinessInfo->Id, f.Business(2));
                  ui.UnlockButtonOnDialogPressed();
                  ASSERT_EQ(f.Business(2)->BusinessInfo->BusinessCount, 1);
              }},
        // Passed with no check at all: the next purchase of a first store unlocks it.
        Reach{"BusinessesPassedUnseenUnlockAtTheNextCheck", Goal(AchievmentType::BusinessUnlocked, 2),
              [](AwardsFixture&) {},
              [](AwardsFixture& f) {
                  // Written straight into the records, so no purchase runs and no check with it.
                  // The purchase that follows makes three open businesses against a goal of 2: the
                  // check has to accept a count that is already past the goal.
                  f.Business(5)->BusinessInfo->BusinessCount = 1;
                  f.Business(6)->BusinessInfo->BusinessCount = 1;
                  f.Open(0);
              }},
        // A tap's release comes before its click: the store it buys is counted all the same.
        Reach{"TwentyFifthStoreByATap", Goal(AchievmentType::BusinessUpgrades, 25),
              [](AwardsFixture& f) {
                  f.Open(0);
                  // Set directly to one short of the goal; the single tap in the second half must
                  // bring exactly 25.
                  f.Business(0)->BusinessInfo->BusinessCount = 24;
              },
              [](AwardsFixture& f) {
                  f.Ledger().SetBalance(1e9);
                  f.Tap(f.BusinessPath(0, "PurchasedPanel/BigPanel/BuyButton"));
                  ASSERT_EQ(f.Business(0)->BusinessInfo->BusinessCount, 25);
              }},
        Reach{"TwentyFiveStoresHeldThenReleased", Goal(AchievmentType::BusinessUpgrades, 25),
              [](AwardsFixture& f) {
                  f.Open(0);
                  // Five short, to leave room for a quarter of a second of held buying before the
                  // goal.
                  f.Business(0)->BusinessInfo->BusinessCount = 20;
                  f.Ledger().SetBalance(1e9);
                  GameObject* buy = f.Find(f.BusinessPath(0, "PurchasedPanel/BigPanel/BuyButton"));
                  // Pressed without a release, so buying goes on while time runs. The button is
                  // still down during the 1.1 seconds the test waits before its first look, and
                  // the row must be locked even then.
                  buy->GetComponent<engine::Button>()->OnPointerDown({});
                  f.Seconds(0.25);
                  ASSERT_LT(f.Business(0)->BusinessInfo->BusinessCount, 25);
              },
              [](AwardsFixture& f) {
                  // Time for the held button to carry the count to 25 or more. The pointer goes up
                  // only after that has been asserted, and the test looks for the unlock after the
                  // release.
                  f.Seconds(2.0);
                  ASSERT_GE(f.Business(0)->BusinessInfo->BusinessCount, 25);
                  GameObject* buy = f.Find(f.BusinessPath(0, "PurchasedPanel/BigPanel/BuyButton"));
                  buy->GetComponent<engine::Button>()->OnPointerUp({});
              }},
        Reach{"AMillionWithinASecondEvenIfItIsSpent", Goal(AchievmentType::ProfitEarned, 0, 1e6),
              [](AwardsFixture& f) { f.Ledger().SetBalance(999999.0); },
              [](AwardsFixture& f) {
                  // The amount stands for a full second, long enough to be noticed, and then drops
                  // to 3. The row must have unlocked in the meantime and must not lock again when
                  // the money is gone.
                  f.Ledger().SetBalance(1e6);
                  f.Seconds(1.0);
                  f.Ledger().SetBalance(3.0);
                  f.Seconds(1.0);
              }},
        Reach{"SecondManagerHired", Goal(AchievmentType::HireManagers, 2),
              [](AwardsFixture& f) {
                  // A manager is for hire once its business is open.
                  f.Business(0)->BusinessInfo->BusinessCount = 1;
                  f.Business(1)->BusinessInfo->BusinessCount = 1;
                  // Opened once and left open: the second half taps the next manager in the same
                  // panel.
                  f.Tap("GameUI/BottomBar/ManagersButton");
                  // The first hire makes one manager of the two, so the goal is still one short.
                  f.Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
                  ASSERT_TRUE(f.Business(0)->Manager()->ManagerUnlocked);
              },
              [](AwardsFixture& f) {
                  f.Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager2/BG/View");
                  ASSERT_TRUE(f.Business(1)->Manager()->ManagerUnlocked);
              }},
        Reach{"HundredthTreeTap", Goal(AchievmentType::TapRewardsUnlocked, 100),
              [](AwardsFixture&) {
                  // The stored counter is set in place of 99 real taps, and the check is called by
                  // hand because no tap is there to cause it.
                  engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, 99);
                  AchievementUI::CheckTapAchievements();
              },
              [](AwardsFixture&) {
                  engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, 100);
                  AchievementUI::CheckTapAchievements();
              }}),
    [](const auto& info) { return std::string(info.param.name); });

// A row answers only the check of its own kind.
class AwardKinds : public AwardsFixture, public ::testing::WithParamInterface<AchievmentType> {};

TEST_P(AwardKinds, IgnoreTheChecksOfEveryOtherKind) {
    const AchievmentType own = GetParam();
    // Quantity 1 and amount 1.0 together make the same call fit every kind: the counted ones and
    // the one that goes by money.
    AchievementUI* row = Rows({Goal(own, 1, 1.0)})[0];
    // Every goal of this size is passed.
    Business(0)->BusinessInfo->BusinessCount = 1;
    Business(0)->Manager()->ManagerUnlocked = true;
    // With a store, a manager and a tap in place, a check that mixed up the kinds would find a
    // goal it could unlock.
    engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, 1);
    for (auto other :
         {AchievmentType::BusinessUnlocked, AchievmentType::BusinessUpgrades, AchievmentType::ProfitEarned,
          AchievmentType::HireManagers, AchievmentType::TapRewardsUnlocked}) {
        if (other == own) continue;
        EXPECT_EQ(AchievementUI::RunChecks(other), 0) << static_cast<int>(other);
    }
    EXPECT_FALSE(Record(row).IsUnlocked);
    // RunChecks gives the number of rows it has just unlocked. Rows() left one row in the list, so
    // the right kind gives 1 and a second run gives 0.
    EXPECT_EQ(AchievementUI::RunChecks(own), 1);
    EXPECT_TRUE(Record(row).IsUnlocked);
    EXPECT_EQ(AchievementUI::RunChecks(own), 0) << "a check is true only when it unlocks";
}

INSTANTIATE_TEST_SUITE_P(Table, AwardKinds,
                         ::testing::Values(AchievmentType::BusinessUnlocked, AchievmentType::BusinessUpgrades,
                                           AchievmentType::ProfitEarned, AchievmentType::HireManagers,
                                           AchievmentType::TapRewardsUnlocked));

// ---- what a row says ----

struct Said {
    const char* name;
    AchievementModel goal;
    // Goes into the stored tap counter for every case, though only the tree's texts show it.
    int32_t taps;
    bool collected;
    const char* text;
};

void PrintTo(const Said& s, std::ostream* os) {
    *os << s.name;
}

class AwardTexts : public AwardsFixture, public ::testing::WithParamInterface<Said> {};

// Compares the two texts of a row with the exact words expected, after putting the record and the
// tap counter into the state of the case.
TEST_P(AwardTexts, SayTheGoalAndTheProgress) {
    const Said& s = GetParam();
    AchievementModel goal = s.goal;
    // Both flags move together, since a collected award is also an unlocked one.
    goal.IsUnlocked = goal.IsCollected = s.collected;
    AchievementUI* row = Rows({goal})[0];
    engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, s.taps);
    // Called by hand because the record and the counter were changed behind the row's back, after
    // the scene was set up.
    row->UpdateUI();
    EXPECT_EQ(row->_infoText->text(), s.text);
    // The 7 is the GemsReward that Goal() fills in.
    EXPECT_EQ(row->_rewardText->text(), "7");
}

// The two cases of the tree belong together: 37 stored taps are shown as they are, while 140 on a
// collected row with a goal of 100 read "100 / 100" and do not run past the goal.
INSTANTIATE_TEST_SUITE_P(
    Table, AwardTexts,
    ::testing::Values(
        Said{"OneBusiness", Goal(AchievmentType::BusinessUnlocked, 1), 0, false, "Open 1 business"},
        Said{"Businesses", Goal(AchievmentType::BusinessUnlocked, 3), 0, false, "Open 3 businesses"},
        Said{"Stores", Goal(AchievmentType::BusinessUpgrades, 25), 0, false, "Raise a business to level 25"},
        Said{"Cash", Goal(AchievmentType::ProfitEarned, 0, 1e6), 0, false, "Earn $ 1.00 million"},
        // No blank after an amount without a scale word, where a language puts words after it.
        Said{"CashBelowAMillion", Goal(AchievmentType::ProfitEarned, 0, 1000), 0, false, "Earn $ 1,000"},
        Said{"OneManager", Goal(AchievmentType::HireManagers, 1), 0, false, "Hire 1 manager"},
        Said{"Managers", Goal(AchievmentType::HireManagers, 5), 0, false, "Hire 5 managers"},
        Said{"ManyStores", Goal(AchievmentType::BusinessUpgrades, 1000), 0, false,
             "Raise a business to level 1,000"},
        Said{"TapsOnTheWay", Goal(AchievmentType::TapRewardsUnlocked, 100), 37, false,
             "Tap the money tree: 37 / 100"},
        Said{"TapsCollected", Goal(AchievmentType::TapRewardsUnlocked, 100), 140, true,
             "Tap the money tree: 100 / 100"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- collecting ----

struct Reward {
    const char* name;
    RewardType type;
};

void PrintTo(const Reward& r, std::ostream* os) {
    *os << r.name;
}

class AwardRewards : public AwardsFixture, public ::testing::WithParamInterface<Reward> {};

// Presses the button by direct calls and by a tap, within a frame and across several, then
// compares both currencies with what they were before the first press.
TEST_P(AwardRewards, ArePaidOnceHoweverOftenTheButtonIsPressed) {
    AchievementModel goal = Goal(AchievmentType::TapRewardsUnlocked, 1);
    goal.RType = GetParam().type;
    // The record holds both rewards, 1234 in cash and 7 gems, so paying the wrong one or both
    // would show in the sums below.
    goal.CashReward = 1234.0;
    goal.IsUnlocked = true;
    AchievementUI* row = Rows({goal})[0];
    Tap("GameUI/BottomBar/AchievementsButton");
    // Read after the panel has opened and before the first press, so that the differences below
    // hold the reward alone.
    const double cash = Ledger().CurrentBalance();
    const int32_t gems = Ledger().TotalGems();
    // Two clicks in one frame, then more over the next frames, some with several fixed steps.
    row->CollectAchievement();
    // No step runs between these two calls, so whatever refuses the second payment must already be
    // in force when the first call returns.
    row->CollectAchievement();
    world->Step(0.1);
    // A tap on the badge of a collected row must pay nothing either.
    Tap(std::string(kList) + "Achievement1/CollectedBadge");
    row->CollectAchievement();
    world->Step(0.25);
    const bool gemsRow = GetParam().type == RewardType::Gems;
    EXPECT_EQ(Ledger().TotalGems(), gems + (gemsRow ? 7 : 0));
    // No business has been opened in this test, so nothing earns while the steps run and the
    // balance can be compared without leaving room for income.
    EXPECT_DOUBLE_EQ(Ledger().CurrentBalance(), cash + (gemsRow ? 0.0 : 1234.0));
    EXPECT_TRUE(Record(row).IsCollected);
    EXPECT_FALSE(row->_collect->gameObject()->activeSelf());
    EXPECT_TRUE(row->_collected->activeSelf());
    EXPECT_TRUE(row->_achievementAnimaiton->activeSelf()) << "the reward effect shows for a second";
    // The effect was still showing after the short steps above; one more second must be enough to
    // end it.
    Seconds(1.0);
    EXPECT_FALSE(row->_achievementAnimaiton->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, AwardRewards,
                         ::testing::Values(Reward{"Gems", RewardType::Gems},
                                           Reward{"Cash", RewardType::Cash}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AwardsFixture, ALockedRowPaysNothingButStillHidesTheDot) {
    AchievementUI* row = Rows({Goal(AchievmentType::TapRewardsUnlocked, 50)})[0];
    // Lights the dot by hand although no row can be collected, so that the press below has
    // something to clear.
    GameUI::instance->AchievementUnlocked();
    const int32_t gems = Ledger().TotalGems();
    // The press is refused as a payment, yet the dot is brought into line with the rows: none
    // waits, so it goes out.
    row->CollectAchievement();
    EXPECT_EQ(Ledger().TotalGems(), gems);
    EXPECT_FALSE(Record(row).IsCollected);
    EXPECT_FALSE(DotShown());
}

TEST_F(AwardsFixture, TheDotAndTheMenuAlertStayWhileAnyAwardWaits) {
    auto rows =
        Rows({Goal(AchievmentType::TapRewardsUnlocked, 1), Goal(AchievmentType::TapRewardsUnlocked, 2),
              Goal(AchievmentType::TapRewardsUnlocked, 3)});
    // Two taps pass the goals of 1 and 2 but not that of 3, so the check reports two rows.
    engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, 2);
    EXPECT_EQ(AchievementUI::CheckTapAchievements(), 2);
    EXPECT_TRUE(DotShown());
    EXPECT_TRUE(GameUI::instance->MenuAlertShown());
    rows[0]->CollectAchievement();
    EXPECT_TRUE(DotShown()) << "the second award still waits";
    EXPECT_TRUE(GameUI::instance->MenuAlertShown());
    // The third award unlocks before the second is collected, so there is no moment without a
    // waiting row until the last press.
    engine::PlayerPrefs::SetInt(GameConstants::tapCounterForReward, 3);
    AchievementUI::CheckTapAchievements();
    rows[1]->CollectAchievement();
    EXPECT_TRUE(DotShown()) << "the third one waits now";
    rows[2]->CollectAchievement();
    EXPECT_FALSE(DotShown()) << "nothing waits";
    EXPECT_FALSE(GameUI::instance->MenuAlertShown());
}

// ---- the order of the list ----

TEST_F(AwardsFixture, CollectableRowsComeFirstAndCollectedOnesLast) {
    AchievementModel collected = Goal(AchievmentType::TapRewardsUnlocked, 1);
    collected.IsUnlocked = collected.IsCollected = true;
    AchievementModel collectable = Goal(AchievmentType::TapRewardsUnlocked, 2);
    collectable.IsUnlocked = true;
    // The rows start out as collected, locked, collectable, nearly the reverse of the wanted
    // order, so a list that was not sorted at all would fail.
    auto rows = Rows({collected, Goal(AchievmentType::TapRewardsUnlocked, 500), collectable});
    // Opening the panel is what puts the rows in order; the positions are read only after it.
    Tap("GameUI/BottomBar/AchievementsButton");
    GameObject* list = rows[0]->gameObject()->parent();
    EXPECT_EQ(rows[2]->gameObject()->GetSiblingIndex(), 0);
    // Compared with the number of children and not with 2, because the rows that Rows() dropped
    // are still children of the list.
    EXPECT_EQ(static_cast<size_t>(rows[0]->gameObject()->GetSiblingIndex()), list->childCount() - 1);
    // What is first in the list is drawn at the top.
    float y = -1e9f;
    // The y must grow strictly from child to child, so no two rows share a place; the start value
    // lies below any real one and lets the first child pass.
    for (size_t i = 0; i < list->childCount(); ++i) {
        EXPECT_GT(list->GetChild(i)->transform.localPosition.y, y) << i;
        y = list->GetChild(i)->transform.localPosition.y;
    }
    // A row collected while the list is open goes to the bottom at once.
    rows[2]->CollectAchievement();
    // It goes behind the row that was collected earlier, which had the last place until now.
    EXPECT_EQ(static_cast<size_t>(rows[2]->gameObject()->GetSiblingIndex()), list->childCount() - 1);
    EXPECT_GT(rows[2]->gameObject()->transform.localPosition.y,
              rows[0]->gameObject()->transform.localPosition.y);
}

// Opens the list twice with unchanged records. An order built on the outcome of the previous
// opening could differ the second time.
TEST_F(AwardsFixture, TheOrderStaysTheSameFromOneOpeningToTheNext) {
    std::vector<AchievementModel> goals;
    for (int i = 1; i <= 4; ++i) {
        goals.push_back(Goal(AchievmentType::TapRewardsUnlocked, i));
        // Awards 1, 2 and 4 can be collected and 3 is locked.
        goals.back().IsUnlocked = i != 3;
    }
    auto rows = Rows(goals);
    std::vector<std::vector<int>> seen;
    for (int opening = 0; opening < 2; ++opening) {
        Tap("GameUI/BottomBar/AchievementsButton");
        std::vector<int> order;
        // Holds the place of each row, taken in the order of the goals, and not the rows in the
        // order of their places.
        for (AchievementUI* row : rows) order.push_back(row->gameObject()->GetSiblingIndex());
        seen.push_back(order);
        GameUI::instance->DialogClose();
        // One frame between the closing and the next tap on the button.
        world->Step(1.0 / 60.0);
    }
    EXPECT_EQ(seen[0], seen[1]);
    // Rows 1 and 2 keep places 0 and 1, row 4 moves up to place 2, and the locked row 3 falls back
    // to place 3.
    EXPECT_EQ(seen[0], (std::vector<int>{0, 1, 3, 2})) << "collectable rows in the designer's order first";
}

// ---- loading ----

TEST_F(AwardsFixture, AGoalPassedWhileNoCheckRanUnlocksAtTheNextLoad) {
    // This purchase runs its check with one business open, so a goal of two is still locked when
    // the next line opens the second business unnoticed.
    Open(0);
    Business(1)->BusinessInfo->BusinessCount = 1;  // no check ran for this one
    Close();
    Open();
    // Fetched after the second Open(), from the game that has just been loaded.
    auto& rows = PersistData::instance->AchievementHandler;
    ASSERT_GE(rows.size(), 2u);
    const AchievementModel& second = *rows[3].Get()->AchievmentInfo;
    // This test uses the designer's own list, without Rows(). The two asserts stop it if the
    // fourth row is no longer the goal of two businesses.
    ASSERT_EQ(second.Type, AchievmentType::BusinessUnlocked);
    ASSERT_EQ(second.Quantity, 2);
    EXPECT_TRUE(second.IsUnlocked);
    EXPECT_TRUE(DotShown()) << "waiting rows show the dot after a start";
}

TEST_F(AwardsFixture, ASaveFromBeforeTheAwardListLoadsWithTheWholeList) {
    // The fixture's running game is closed first, so that its own save cannot land on top of the
    // file copied in below.
    Close();
    std::filesystem::create_directories(folder / "userData");
    std::filesystem::copy_file(
        std::filesystem::path(MM_SOURCE_DIR) / "tests" / "game" / "fixtures" / "saves" / "mid_game.dat",
        folder / "userData" / "myGameData.dat", std::filesystem::copy_options::overwrite_existing);
    Open();
    auto& rows = PersistData::instance->AchievementHandler;
    ASSERT_GT(rows.size(), 6u) << "the scene's list, longer than the save's";
    const AchievementModel& first = *rows[0].Get()->AchievmentInfo;
    EXPECT_TRUE(first.IsUnlocked);
    EXPECT_TRUE(first.IsCollected) << "kept from the save, and not paid again";
    // Rows from index 6 on are not in the save. They arrive uncollected and may be unlocked only
    // where the loaded game already passes their goal.
    for (size_t i = 6; i < rows.size(); ++i) {
        const AchievementModel& a = *rows[i].Get()->AchievmentInfo;
        EXPECT_FALSE(a.IsCollected) << i;
        // Compared with GoalReached and not with fixed answers, so the test holds whichever of
        // these goals the saved game has passed.
        EXPECT_EQ(a.IsUnlocked, AchievementUI::GoalReached(a)) << "row " << i << " unlocks only by its goal";
    }
    const AchievementModel& last = *rows.back().Get()->AchievmentInfo;
    // The last goal is out of reach for this save, which shows that the added rows are not simply
    // all unlocked.
    EXPECT_FALSE(last.IsUnlocked);
    // Kept as a number, because the list it was read from belongs to the game that is closed next.
    const size_t count = rows.size();
    // Written back whole, and read again as it was written.
    Close();
    Open();
    auto& again = PersistData::instance->AchievementHandler;
    ASSERT_EQ(again.size(), count);
    EXPECT_TRUE(again[0].Get()->AchievmentInfo->IsCollected);
}

// ---- pacing ----

// A new player who plays greedily without a break and never taps the tree: collects by hand,
// hires every manager it can pay and buys the cheapest store it can pay, twice a second.
TEST_F(AwardsFixture, ANewPlayerReachesTheFirstAwardsInMinutesAndFarFromAllInAnHour) {
    auto& list = PersistData::instance->AchievementHandler;
    // Seconds of play at which each row was first seen unlocked; -1 means not yet.
    std::vector<double> reachedAt(list.size(), -1.0);
    // In the order of the manager list, which the hiring loop below takes to match the order of
    // the businesses: hires[i] works for Business(i).
    std::vector<ManagerUI*> hires;
    for (const auto& m : PersistData::instance->ManagersHandler)
        hires.push_back(m.Get()->GetComponent<ManagerUI>());
    GameHandler& ledger = Ledger();
    // 7200 ticks of half a second make one hour of play.
    for (int tick = 1; tick <= 2 * 3600; ++tick) {
        for (size_t i = 0; i < PersistData::instance->BusinessesHandlers.size(); ++i) {
            BusinessHandler* b = Business(i);
            // Only businesses without a manager are collected by hand.
            if (b->BusinessInfo->CollectProfit && !b->Manager()->ManagerUnlocked) {
                GameObject* collect =
                    Find(BusinessPath(i, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
                if (collect && collect->activeInHierarchy()) events.TapObject(collect);
            }
            b->GetComponent<BusinessUI>()->StartTimerClick();
        }
        for (size_t i = 0; i < hires.size(); ++i) {
            ManagerUI* m = hires[i];
            if (m->manager && m->manager->ManagerUnlocked) continue;
            // A manager is not for hire while its business has no store.
            if (Business(i)->BusinessInfo->BusinessCount == 0) continue;
            const UpgradeManagers& hire = m->_upgrades[0];
            // The price counts in gems or in cash depending on _buy, so each kind is held against
            // its own balance.
            const bool affordable = hire._buy == _buyType::Gems
                                        ? ledger.CanGemsBuy(static_cast<int32_t>(hire.price))
                                        : ledger.CanBuy(hire.price);
            if (affordable) m->UnlockManager();
        }
        // At most twenty stores in one tick. The cheapest is looked for again after every
        // purchase, because buying can change what the next store costs.
        for (int bought = 0; bought < 20; ++bought) {
            BusinessHandler* cheapest = nullptr;
            for (const auto& ref : PersistData::instance->BusinessesHandlers) {
                BusinessHandler* b = ref.Get();
                if (!cheapest || b->NextStoreCost() < cheapest->NextStoreCost()) cheapest = b;
            }
            // If the cheapest store is too dear, so are all the others, and the tick buys nothing
            // more.
            if (!ledger.CanBuy(cheapest->NextStoreCost())) break;
            cheapest->GetComponent<BusinessUI>()->BuyStoreClick();
        }
        if (GameObject* d = Find("MileStoneDialog")) d->SetActive(false);
        // Half a second in 15 steps of a thirtieth, so that timers run much as they do in play.
        world->RunFor(0.5, 1.0 / 30.0);
        // Only the first sighting is kept, to the half second: a row first seen unlocked at tick
        // 90 gets 45 seconds.
        for (size_t r = 0; r < list.size(); ++r)
            if (reachedAt[r] < 0 && list[r].Get()->AchievmentInfo->IsUnlocked) reachedAt[r] = tick * 0.5;
    }
    size_t inAnHour = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (reachedAt[r] < 0) continue;
        ++inAnHour;
        // Printed in minutes with the text of the goal, for whoever tunes the goals: 45 seconds
        // appear as 0.75.
        std::cout << "award " << r + 1 << " reached after " << reachedAt[r] / 60.0
                  << " min: " << AchievementUI::InfoText(*list[r].Get()->AchievmentInfo) << "\n";
    }
    // Needed ahead of the next line, because the -1 of a row never reached would pass as "at most
    // 60".
    ASSERT_GE(reachedAt[0], 0.0);
    EXPECT_LE(reachedAt[0], 60.0) << "the first award comes within the first minute";
    EXPECT_GE(inAnHour, 10u) << "an hour of play brings a good handful";
    // Measured against the length of the list, so the limit moves along when awards are added.
    EXPECT_LE(inAnHour, list.size() / 2) << "most awards wait for days and weeks";
}

}  // namespace
