// The test store's purchases, granted while the game is killed (SIGKILL) at random moments, again
// and again: a new paid purchase waits in the receipts before each start. After every kill each
// receipt the store counts as completed is in the save with its grant, the save pays 50 gems for
// each purchase it records and for nothing else, and at the end every purchase is granted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <random>
#include <set>

#include "game/core/SaveFileStore.h"
#include "platform/ReceiptsFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

using testing::GameProcess;
using testing::ScratchFolder;
namespace fs = std::filesystem;

constexpr int kNewGameGems = 40;
constexpr int kPackGems = 50;
constexpr const char* kPack = "com.meadowmere.gems50";

TEST(KillDuringPurchase, AGrantIsNeverLostNorPaidTwice) {
    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    game::SaveFileStore saves((data / "userData").string(), "/myGameData.dat");
    platform::ReceiptsFile receipts(data / platform::ReceiptsFile::kFileName);
    std::mt19937 rng(20270101);
    std::uniform_real_distribution<double> life(0.02, 0.9);

    int kills = 0, paidBeforeKill = 0, grantedNotCompleted = 0, killedBefore = 0;
    for (int run = 0; run < 30; ++run) {
        // The player paid once more while the game was not running.
        auto held = receipts.Load();
        ASSERT_FALSE(held.problem) << *held.problem;
        held.receipts.push_back({"txn-" + std::to_string(run), kPack, "", platform::Receipt::State::Pending,
                                 static_cast<int64_t>(std::time(nullptr))});
        ASSERT_TRUE(receipts.Save(held.receipts));

        GameProcess game({"--headless", "--real-clock", "--scene", "game", "--seconds", "100000", "--seed",
                          std::to_string(run + 1), "--data-dir", data.string()},
                         scratch / "run.txt");
        if (run % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(life(rng)));
        } else {
            // Right as the grant is made: between it and its save, or the save and the receipt.
            game.WaitForOutput("InAppPurchases::callbackObj.PurchaseSuccessful", std::chrono::seconds(20));
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        }
        ASSERT_TRUE(game.Running()) << game.Output();
        game.Kill();
        ++kills;

        const auto now = receipts.Load();
        ASSERT_FALSE(now.problem) << "a kill left damaged receipts: " << *now.problem;
        const game::SaveLoadResult save = saves.Load();
        ASSERT_TRUE(save.KeptAside.empty()) << "a kill left a damaged save (run " << run << ")";
        std::set<std::string> granted;
        int gems = kNewGameGems;
        if (save.Data) {
            granted.insert(save.Data->GrantedPurchases.begin(), save.Data->GrantedPurchases.end());
            EXPECT_EQ(granted.size(), save.Data->GrantedPurchases.size()) << "a purchase recorded twice";
            gems = save.Data->TotalGems;
        }
        EXPECT_EQ(gems, kNewGameGems + kPackGems * static_cast<int>(granted.size()))
            << "run " << run << ": the save's gems are not its recorded purchases'";
        for (const auto& r : now.receipts) {
            if (r.state == platform::Receipt::State::Completed) {
                EXPECT_TRUE(granted.count(r.transactionID))
                    << r.transactionID << " completed but not in the save";
            } else if (granted.count(r.transactionID)) {
                ++grantedNotCompleted;  // killed between the save and the store's receipt
            }
        }
        if (!now.receipts.empty() && now.receipts.back().state == platform::Receipt::State::Pending)
            ++killedBefore;
        paidBeforeKill += static_cast<int>(granted.size());
    }

    // A last start that runs its course grants what still waits.
    GameProcess last(
        {"--headless", "--real-clock", "--scene", "game", "--seconds", "2", "--data-dir", data.string()},
        scratch / "last.txt");
    ASSERT_EQ(last.Wait(std::chrono::seconds(30)), 0) << last.Output();
    const auto final = receipts.Load();
    ASSERT_FALSE(final.problem);
    for (const auto& r : final.receipts)
        EXPECT_EQ(r.state, platform::Receipt::State::Completed) << r.transactionID;
    const game::SaveLoadResult save = saves.Load();
    ASSERT_TRUE(save.Data);
    EXPECT_EQ(save.Data->GrantedPurchases.size(), final.receipts.size());
    EXPECT_EQ(save.Data->TotalGems, kNewGameGems + kPackGems * static_cast<int>(final.receipts.size()));
    std::cout << "Kills " << kills
              << "; purchases recorded in the saves found after the kills, summed: " << paidBeforeKill
              << "; receipts " << final.receipts.size()
              << "; kills that left the newest purchase pending (before its grant reached the disk) "
              << killedBefore << "; receipts found granted but not yet completed " << grantedNotCompleted
              << "\n";
    RecordProperty("Kills", kills);
}

}  // namespace
}  // namespace app
