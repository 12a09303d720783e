/*
 * Runs one business through its earning cycle, purchases and upgrade, and checks the money, gems
 * and timers that result. The fixture builds a small scene, fills in the records by hand and then
 * advances the world in fixed steps of 0.02 s, so each result follows from the number of steps
 * taken. Earnings go from the business to the ledger, scaled by the manager whose id the business
 * carries and by a global boost. That boost, the balance event and the registered persistence
 * object are static state shared between tests, so setup and teardown put them in order. The price
 * table needs no scene and calls the cost function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/services/AdsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// A ledger, a persistence object holding one manager, and one business on a manual clock.
struct BusinessFixture : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameHandler* ledger = nullptr;
    BusinessHandler* business = nullptr;
    ManagerHandler* manager = nullptr;
    int balanceEvents = 0;
    // Declared last and so destroyed first: the callback holds this fixture and writes
    // balanceEvents.
    engine::ScopedConnection balanceChanged;

    void SetUp() override {
        auto* root = GameObject::Create("Game");
        // The tree stays inactive until the records are filled and the persistence object is
        // registered; the step of zero length at the end then runs Start without moving any timer.
        root->SetActive(false);
        ledger = GameObject::Create("GameHandler", root)->AddComponent<GameHandler>();
        manager = GameObject::Create("Manager", root)->AddComponent<ManagerHandler>();
        *manager->ManagerInfo = ManagerModel{7, 1, "Ann", 2.0f, false, 0};
        business = GameObject::Create("Business", root)->AddComponent<BusinessHandler>();
        BusinessModel& b = *business->BusinessInfo;
        b.Id = 1;
        b.Name = "Lemonade";
        // Zero would mean a locked business, whose timer doesn't run.
        b.BusinessCount = 1;
        b.BaseCost = 4;
        b.BaseProfit = 1;
        b.ProfitMultiplier = 1;
        // Matches the id in the manager's record above. The link is by id alone: a test that sets
        // 99 here has a business with no manager.
        b.ManagerID = 7;
        b.TimerInSeconds = 1.0f;
        b.CostMultiplier = 1.07f;
        // Stores between milestones: the 25th and the 50th store each halve the cycle.
        b.TimerDivision = 25;
        // The persistence object stays inactive: these tests need its lists, not the save file.
        auto* persistObject = GameObject::Create("Persist", root);
        persistObject->SetActive(false);
        auto* persist = persistObject->AddComponent<PersistData>();
        persist->ManagersHandler = {manager};
        // Makes this object the one reached through PersistData::instance, which the upgrade test
        // uses.
        engine::Services::Refer(*persist);
        root->SetActive(true);
        balanceChanged = GameHandler::OnUpdateBalance.Connect([this] { ++balanceEvents; });
        // A static value, so a test that stopped early could have left its own boost behind.
        AdsManager::OverAllProfitMultiplier = 1.0f;
        world.Step(0.0);  // Start
    }
    // The registration is static and would otherwise outlast the object it refers to.
    void TearDown() override { engine::Services::Reset<PersistData>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
};

// The panel asks for the manager every fixed step; a business with none must not make a new
// empty record each time, and what a caller writes into that record hires nobody.
TEST_F(BusinessFixture, WithoutAManagerOneEmptyRecordServesEveryCall) {
    business->BusinessInfo->ManagerID = 99;  // no manager of the scene has it
    // A weak pointer keeps nothing alive: if the record were made anew on each call, it would be
    // gone once this statement ended, and the next check would fail.
    const std::weak_ptr<ManagerModel> first = business->Manager();
    EXPECT_FALSE(first.expired()) << "the empty record is kept, not made again on the next call";
    const std::shared_ptr<ManagerModel> again = business->Manager();
    EXPECT_EQ(again, first.lock());
    again->ManagerUnlocked = true;
    again->ProfitMultiplier = 5.0f;
    EXPECT_FALSE(business->Manager()->ManagerUnlocked);
    EXPECT_EQ(business->Manager()->ProfitMultiplier, 0.0f);
    // ManagerRecord reports a missing manager as null, while Manager gives the empty record;
    // callers of the first have to test for null.
    EXPECT_EQ(business->ManagerRecord(), nullptr);
}

TEST_F(BusinessFixture, LedgerEventsAndAffordability) {
    ledger->SetBalance(10);
    EXPECT_TRUE(ledger->CanBuy(10)) << "an equal balance can buy";
    EXPECT_FALSE(ledger->CanBuy(10.01));
    // Events are compared with this count, so whatever SetBalance raised earlier doesn't matter.
    const int before = balanceEvents;
    ledger->SetGems(5);
    EXPECT_EQ(balanceEvents, before) << "SetGems tells nobody";
    EXPECT_TRUE(ledger->CanGemsBuy(5));
    // 5 - 6 = -1: adding gems does no check of its own, so CanGemsBuy has to be asked first.
    // Unlike SetGems, it raises the balance event once.
    ledger->AddToGems(-6);
    EXPECT_EQ(ledger->TotalGems(), -1) << "an unchecked payment may go below zero";
    EXPECT_EQ(balanceEvents, before + 1);
    ledger->SetGems(INT32_MAX);
    ledger->AddToGems(5);
    EXPECT_EQ(ledger->TotalGems(), INT32_MAX) << "no wrap-round";
}

// Fifty float steps of 0.02 s add up to just under 1 s: a 1 s cycle ends on the 51st.
constexpr int kStepsPerSecondCycle = 51;

TEST_F(BusinessFixture, UnmanagedCycleWaitsAtFullProgressUntilCollected) {
    Steps(kStepsPerSecondCycle - 1);
    EXPECT_FALSE(business->BusinessInfo->CollectProfit);
    Steps(1);
    EXPECT_TRUE(business->BusinessInfo->CollectProfit);
    EXPECT_EQ(business->BusinessInfo->TimerCurrent, 0.0f);
    EXPECT_FALSE(business->timerRunning());
    // Two more seconds, enough for a second cycle if the stopped timer were still running.
    Steps(100);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 0.0) << "nothing is paid until the player collects";
    business->CollectEarning();
    // One payment is base profit 1 x 1 store x multiplier 1, with no manager hired and no boost.
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1.0);
    EXPECT_FALSE(business->BusinessInfo->CollectProfit);
    EXPECT_TRUE(business->timerRunning());
}

TEST_F(BusinessFixture, CollectingMidCycleStillPaysAFullCycleAndTheCycleGoesOn) {
    // 20 steps are 0.4 s, so the cycle isn't over, yet the payment is the full 1.0 and not 0.4.
    Steps(20);
    const float timer = business->BusinessInfo->TimerCurrent;
    business->CollectEarning();
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1.0);
    EXPECT_FLOAT_EQ(business->BusinessInfo->TimerCurrent, timer);
}

TEST_F(BusinessFixture, ManagedBusinessPaysEveryCycleWithTheManagersFactor) {
    manager->ManagerInfo->ManagerUnlocked = true;
    AdsManager::OverAllProfitMultiplier = 2.0f;
    // Every cycle starts again from zero and so takes the full 51 steps; ten of them pay 4 each,
    // 40 in all.
    Steps(10 * kStepsPerSecondCycle);  // ten cycles of 1 x 1 x 1 x boost 2 x manager 2
    EXPECT_NEAR(ledger->CurrentBalance(), 40.0, 1e-9);
    EXPECT_FALSE(business->BusinessInfo->CollectProfit) << "a managed business never waits";
    AdsManager::OverAllProfitMultiplier = 1.0f;
}

TEST_F(BusinessFixture, OvershootingStepStartsTheNextCycleAtZero) {
    business->BusinessInfo->TimerInSeconds = 1.0f;
    business->BusinessInfo->TimerCurrent = 0.99f;
    manager->ManagerInfo->ManagerUnlocked = true;
    Steps(1);  // 0.99 + 0.02 crosses the end
    // The timer reaches 1.01 and the 0.01 beyond the end is dropped, not carried over. The payment
    // is 1 x manager 2.
    EXPECT_EQ(business->BusinessInfo->TimerCurrent, 0.0f);
    EXPECT_NEAR(ledger->CurrentBalance(), 2.0, 1e-9);
}

TEST_F(BusinessFixture, LockedBusinessDoesNothingAndStoppedOneRestartsWithAManager) {
    business->BusinessInfo->BusinessCount = 0;
    Steps(100);
    EXPECT_EQ(business->BusinessInfo->TimerCurrent, 0.0f);
    business->BusinessInfo->BusinessCount = 1;
    business->StartTimer();
    Steps(kStepsPerSecondCycle);  // waits now, timer stopped
    ASSERT_FALSE(business->timerRunning());
    // Clears the waiting profit without paying it and leaves the timer stopped, so the restart
    // below can come only from the manager.
    business->BusinessInfo->CollectProfit = false;
    manager->ManagerInfo->ManagerUnlocked = true;
    Steps(1);
    EXPECT_TRUE(business->timerRunning()) << "a hired manager starts a stopped timer";
}

TEST_F(BusinessFixture, MissingManagerRecordMeansNoManager) {
    business->BusinessInfo->ManagerID = 99;
    EXPECT_FALSE(business->Manager()->ManagerUnlocked);
    // The empty record has a factor of 0, so it must be left out of the product: the earning is 1,
    // not 0.
    EXPECT_DOUBLE_EQ(business->TotalEarningForThisBusiness(), 1.0);
}

TEST(BusinessPrices, NextStoreCostTable) {
    struct Case {
        int count;
        double expected;  // BaseCost 4, CostMultiplier 1.07
    };
    const float m = 1.07f;
    // The power is taken in single precision and then widened, because the exact comparison below
    // needs the same rounding as the price.
    auto p = [&](int n) { return static_cast<double>(std::pow(m, static_cast<float>(n))); };
    // The prices fit 4 x 1.07^n x (n % 25 + 1): the last factor climbs to 25 at 24 stores and
    // falls back to 1 at 25, so the store after a milestone is much cheaper.
    const Case cases[] = {
        {0, 4.0}, {1, 4 * p(1) * 2}, {24, 4 * p(24) * 25}, {25, 4 * p(25)}, {26, 4 * p(26) * 2},
    };
    for (const auto& c : cases) {
        BusinessModel b;
        b.BaseCost = 4;
        b.CostMultiplier = m;
        b.BusinessCount = c.count;
        EXPECT_DOUBLE_EQ(BusinessHandler::StoreCost(b), c.expected) << c.count << " stores";
    }
    BusinessModel huge;
    huge.BaseCost = 1;
    huge.CostMultiplier = 10.0f;
    huge.BusinessCount = 40;  // 1e40 is past single precision
    // The power overflows to infinity in float, and the price passes that on instead of a wrong
    // finite number.
    EXPECT_TRUE(std::isinf(BusinessHandler::StoreCost(huge)));
}

TEST_F(BusinessFixture, BuyingChargesTheOldPriceAndMilestonesHalveTheCycle) {
    struct Case {
        int countBefore;
        float timerBefore, currentBefore;
        bool milestone;
        float timerAfter, currentAfter;
    };
    const Case cases[] = {
        {23, 8.0f, 2.0f, false, 8.0f, 2.0f},    // the 24th store is no milestone
        {24, 8.0f, 2.0f, true, 4.0f, 1.0f},     // the 25th halves the cycle and the running part
        {49, 8.0f, 0.0f, true, 4.0f, 0.0f},     // the 50th
        {24, 0.3f, 0.0f, true, 0.25f, 0.0f},    // floor of 0.25 s
        {24, 0.25f, 0.0f, true, 0.25f, 0.0f},   // stays at the floor
    };
    for (const auto& c : cases) {
        BusinessModel& b = *business->BusinessInfo;
        b.BusinessCount = c.countBefore;
        b.TimerInSeconds = c.timerBefore;
        b.TimerCurrent = c.currentBefore;
        // Read before buying, since the purchase raises the count and with it the next price. With
        // exactly this balance, a remainder near zero shows that the old price was charged.
        const double price = business->NextStoreCost();
        ledger->SetBalance(price);
        ledger->SetGems(0);
        business->BuyStore();
        EXPECT_NEAR(ledger->CurrentBalance(), 0.0, 1e-9 * price);
        EXPECT_EQ(b.BusinessCount, c.countBefore + 1);
        // For 0.3 s half would be 0.15, so the floor of 0.25 applies.
        EXPECT_FLOAT_EQ(b.TimerInSeconds, c.timerAfter) << c.countBefore;
        EXPECT_FLOAT_EQ(b.TimerCurrent, c.currentAfter) << c.countBefore;
        b.TimerCurrent = 0;  // keep the cycle from running into the gem check
        // A waiting profit holds the timer still while the 25 steps, half a second, pass for the
        // gems.
        b.CollectProfit = true;
        Steps(25);
        EXPECT_EQ(ledger->TotalGems(), c.milestone ? 2 : 0) << "milestone gems half a second later";
        b.CollectProfit = false;
    }
    business->BusinessInfo->TimerDivision = 0;
    business->BusinessInfo->BusinessCount = 0;
    business->BuyStore();
    EXPECT_FLOAT_EQ(business->BusinessInfo->TimerInSeconds, 0.25f) << "a step of 0 gives no milestone";
}

TEST_F(BusinessFixture, UpgradeTriplesProfitOnceAtItsPrice) {
    // The inactive persistence object has loaded nothing, so the game data with its one offer is
    // made here. The offer finds its business by id 1.
    PersistData::instance->GameData = std::make_shared<GameDataModel>();
    auto offer = std::make_shared<UpgradeModel>();
    offer->BusinessId = 1;
    offer->Cost = 50;
    PersistData::instance->GameData->Upgrades = std::vector<std::shared_ptr<UpgradeModel>>{offer};
    int profitEvents = 0;
    auto profitChanged = BusinessHandler::OnUpdateProfit.Connect([&] { ++profitEvents; });
    ledger->SetBalance(100);
    business->UnlockUpgrade();
    // The second call could still pay, with 50 left at a price of 50, so it is the used offer and
    // not lack of money that stops it. The multiplier goes from 1 to 3, not 9.
    business->UnlockUpgrade();
    EXPECT_DOUBLE_EQ(business->BusinessInfo->ProfitMultiplier, 3.0);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 50.0);
    EXPECT_EQ(profitEvents, 1);
}

}  // namespace
