// The game saves on its own: every half minute of play, and soon after the moments a player would
// hate to lose. On the manual clock, frame by frame.
#include <gtest/gtest.h>

#include <thread>

#include "game/business/BusinessHandler.h"
#include "game/core/AutoSave.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/core/SaveFileStore.h"
#include "tests/scene/SceneFixture.h"

using namespace game;

namespace {

// Checks when the game saves itself by counting AutoSave's saves just before and just after each
// moment one is due, then reads the file back to see what it holds. Two delays are at work: one
// second after something worth keeping, and thirty seconds after the last save otherwise. The
// scene runs on the manual clock, but the file is written in real time, so the count is checked at
// once and the file is polled.
struct AutoSaveTest : scene::testing::GameSceneTest {
    AutoSave* autosave() const { return PersistData::instance->gameObject()->GetComponent<AutoSave>(); }
    int64_t Saves() const { return autosave()->saves(); }

    // Waits (with a time limit) until the save on the disk passes `check`.
    bool SavedSoon(const std::function<bool(const GameDataModel&)>& check) const {
        // A separate store on the same file, so the check sees what is really on disk and not the
        // game's data in memory.
        SaveFileStore store((folder / "userData").string(), "/myGameData.dat");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            const SaveLoadResult r = store.Load();
            // A load without data counts as "not yet" and is tried again, because the write may
            // still be under way.
            if (r.Data && check(*r.Data)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(AutoSaveTest, TheDesignerValuesAreTheScenesAndALoadIsSavedSoon) {
    EXPECT_FLOAT_EQ(autosave()->intervalSeconds, 30.0f);
    EXPECT_FLOAT_EQ(autosave()->soonSeconds, 1.0f);
    EXPECT_EQ(Saves(), 0);
    // 0.9 seconds is just short of the one second delay, and the 0.2 that follows takes it to 1.1,
    // just past it.
    Seconds(0.9);
    EXPECT_EQ(Saves(), 0);
    Seconds(0.2);
    EXPECT_EQ(Saves(), 1) << "what the load brought (the time away paid) is kept at once";
    EXPECT_TRUE(SavedSoon([](const GameDataModel& g) { return g.TotalGems == 40; }));
}

TEST_F(AutoSaveTest, EveryHalfMinuteOfPlayWhateverHappens) {
    Seconds(1.1);
    ASSERT_EQ(Saves(), 1);
    GameHandler::instance->AddToBalance(1000.0);  // cash alone is no reason to save at once
    // The half minute runs from the last save, not from the start: that save came at about 1.0, so
    // the next is due at 31.0. This stops at 30.9 and the next wait at 31.1.
    Seconds(29.8);
    EXPECT_EQ(Saves(), 1);
    Seconds(0.2);
    EXPECT_EQ(Saves(), 2);
    EXPECT_TRUE(SavedSoon([](const GameDataModel& g) { return g.CurrentBalance >= 1000.0; }));
    Seconds(30.0);
    EXPECT_EQ(Saves(), 3);
}

TEST_F(AutoSaveTest, NoSaveWhilePaused) {
    Seconds(1.1);
    world->SendApplicationPause(true);
    // Twice the interval, so a timer running on through the pause would show in the count.
    Seconds(60.0);
    EXPECT_EQ(Saves(), 1) << "the pause saved; nothing more while it lasts";
    world->SendApplicationPause(false);
}

// The moments a player would hate to lose, each with what the save must then hold.
struct Moment {
    const char* name;
    std::function<void()> act;
    std::function<bool(const GameDataModel&)> saved;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class AutoSaveMoment : public AutoSaveTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(AutoSaveMoment, IsSavedASecondLater) {
    GameHandler::instance->SetBalance(1e12);
    // Lets the save that follows the load go out first, so the next one counted can only come from
    // the moment under test.
    Seconds(1.1);
    ASSERT_EQ(Saves(), 1);
    GetParam().act();
    Seconds(0.9);
    EXPECT_EQ(Saves(), 1);
    Seconds(0.2);
    EXPECT_EQ(Saves(), 2);
    EXPECT_TRUE(SavedSoon(GetParam().saved));
}

// Called inside the table's lambdas, so the instance is looked up when a case runs; no scene
// exists yet when the table is built.
PersistData& Persist() {
    return *PersistData::instance;
}

// The expected values follow from a new game's state: 40 gems less 25 leaves 15, and a business
// not yet owned has one store after one purchase.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoSaveMoment,
    ::testing::Values(Moment{"StoreBought", [] { Persist().BusinessesHandlers[1]->BuyStore(); },
                             [](const GameDataModel& g) { return g.Businesses[1]->BusinessCount == 1; }},
                      Moment{"UpgradeBought", [] { Persist().BusinessesHandlers[0]->UnlockUpgrade(); },
                             [](const GameDataModel& g) { return g.Businesses[0]->UpgradeUnlocked; }},
                      Moment{"ManagerHired", [] { Persist().Managers[2]->ManagerUnlocked = true; },
                             [](const GameDataModel& g) { return g.Managers[2]->ManagerUnlocked; }},
                      Moment{"ManagerUpgraded", [] { Persist().Managers[0]->ManagerUpgradeLevel = 1; },
                             [](const GameDataModel& g) { return g.Managers[0]->ManagerUpgradeLevel == 1; }},
                      Moment{"GemsSpent", [] { GameHandler::instance->AddToGems(-25); },
                             [](const GameDataModel& g) { return g.TotalGems == 15; }},
                      Moment{"AwardCollected", [] { Persist().Achievements[3]->IsCollected = true; },
                             [](const GameDataModel& g) { return g.Achievements[3]->IsCollected; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoSaveTest, ABurstOfPurchasesIsOneSave) {
    GameHandler::instance->SetBalance(1e12);
    Seconds(1.1);
    // Twenty purchases 0.04 seconds apart take about 0.8 seconds, and the wait below brings it to
    // about 1.1. The delay runs from the first purchase; if each one restarted it, no save would
    // have come by then.
    for (int i = 0; i < 20; ++i) {
        Persist().BusinessesHandlers[0]->BuyStore();
        Seconds(0.04);
    }
    Seconds(0.3);
    EXPECT_EQ(Saves(), 2);
    EXPECT_TRUE(SavedSoon([](const GameDataModel& g) { return g.Businesses[0]->BusinessCount >= 20; }));
}

TEST_F(AutoSaveTest, QuittingRightAfterAPurchaseKeepsIt) {
    GameHandler::instance->SetBalance(1e12);
    Seconds(1.1);
    Persist().BusinessesHandlers[4]->BuyStore();
    // A single frame, far less than the one second delay, so the purchase can only have been kept
    // by the save on closing.
    world->Step(1.0 / 60.0);
    Close();  // the quit's save waits for its write
    SaveFileStore store((folder / "userData").string(), "/myGameData.dat");
    // Read once, without polling, because Close() returns only after the file is written.
    const SaveLoadResult r = store.Load();
    ASSERT_TRUE(r.Data);
    EXPECT_EQ(r.Data->Businesses[4]->BusinessCount, 1);
}

}  // namespace
