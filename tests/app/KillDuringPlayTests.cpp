// The whole game, on the real clock with a scripted player, killed (SIGKILL) at random moments over
// a few minutes of play and started again each time. After every restart at most the autosave's
// interval of play is lost, the save is never damaged, never older than the one before, and
// nothing is paid twice: no gem more than the collected awards and milestones paid, less what the
// hires cost, and no more time away paid than the game was away.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>

#include "game/business/ManagerUI.h"
#include "game/core/DateTime.h"
#include "game/core/DesignerData.h"
#include "game/core/SaveFileStore.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

using testing::GameProcess;
using testing::ScratchFolder;
namespace fs = std::filesystem;

// The most gems the saved state can hold if nothing was paid twice.
int64_t MostGems(const game::GameDataModel& g, const game::DesignerData& design) {
    int64_t gems = 40;
    for (const auto& a : g.Achievements)
        if (a && a->IsCollected && a->RType == game::RewardType::Gems) gems += a->GemsReward;
    for (const auto& b : g.Businesses)
        if (b && b->TimerDivision > 0) gems += 2 * (b->BusinessCount / b->TimerDivision);
    for (size_t i = 0; i < g.Managers.size() && i < design.Managers.size(); ++i) {
        const auto& m = g.Managers[i];
        if (!m || !m->ManagerUnlocked) continue;
        const auto& steps = design.Managers[i]._upgrades;
        for (int32_t s = 0; s <= m->ManagerUpgradeLevel && static_cast<size_t>(s) < steps.size(); ++s)
            if (steps[s]._buy == game::_buyType::Gems) gems -= game::ManagerUI::GemPrice(steps[s].price);
    }
    return gems;
}

// The time away the run paid at its start, from its first load line.
std::optional<double> PaidAway(const std::string& output) {
    static const std::regex line(R"(Save: loaded from ([a-z ]+); away (-?[0-9.]+) s)");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return std::nullopt;
    return std::stod(m[2].str());
}

TEST(KillDuringPlay, AtMostTheIntervalIsLostAndNothingIsPaidTwice) {
    const double playSeconds =
        std::getenv("MM_KILL_SECONDS") ? std::atof(std::getenv("MM_KILL_SECONDS")) : 180.0;
    const auto design = game::LoadDesignerData(fs::path(MM_SOURCE_DIR) / "data" / "scene.json");
    ASSERT_TRUE(design.Ok());
    const double interval = design.Data->Save.autosaveSeconds;

    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    game::SaveFileStore store((data / "userData").string(), "/myGameData.dat");
    std::mt19937 rng(20270101);
    std::uniform_real_distribution<double> life(0.3, interval * 2.0);

    int kills = 0, restarts = 0, fromBackup = 0, exactGems = 0;
    double played = 0.0, mostLost = 0.0, mostAwayOver = -1e9;
    std::optional<game::DateTime> lastStamp, killedAt;
    while (played < playSeconds) {
        const double lives = life(rng);
        GameProcess game({"--headless", "--real-clock", "--scene", "game", "--seconds", "100000",
                          "--autoplay", "--seed", std::to_string(kills + 1), "--data-dir", data.string()},
                         scratch / "run.txt");
        const game::DateTime startedAt = game::DateTime::Now();
        if (killedAt) ++restarts;
        std::this_thread::sleep_for(std::chrono::duration<double>(lives));
        ASSERT_TRUE(game.Running()) << game.Output();
        killedAt = game::DateTime::Now();
        game.Kill();
        ++kills;
        played += lives;

        // The time away this run paid: never more than it was away from its save.
        if (lastStamp) {
            const auto away = PaidAway(game.Output());
            ASSERT_TRUE(away) << game.Output();
            const double gap = game::DateTime::SecondsBetween(*lastStamp, startedAt);
            EXPECT_LE(*away, gap + 0.5) << "run " << kills << " paid more time away than there was";
            mostAwayOver = std::max(mostAwayOver, *away - gap);
        }

        const game::SaveLoadResult r = store.Load();
        ASSERT_TRUE(r.KeptAside.empty()) << "a kill left a damaged save (run " << kills << ")";
        if (!r.Data) {
            // Killed before its first save: all it played is lost, less than an interval.
            ASSERT_FALSE(lastStamp) << "a save once written is never lost";
            EXPECT_LE(lives, interval);
            mostLost = std::max(mostLost, lives);
            continue;
        }
        fromBackup += r.Source == game::SaveSource::Backup;
        const double lost = game::DateTime::SecondsBetween(r.Data->TimeStamp, *killedAt);
        EXPECT_LE(lost, interval + 0.5) << "run " << kills << " lost " << lost << " s of play";
        mostLost = std::max(mostLost, lost);
        if (lastStamp) {
            EXPECT_GE(game::DateTime::SecondsBetween(*lastStamp, r.Data->TimeStamp), 0.0)
                << "run " << kills << " went back to an older save";
        }
        lastStamp = r.Data->TimeStamp;

        const int64_t most = MostGems(*r.Data, *design.Data);
        EXPECT_LE(r.Data->TotalGems, most) << "run " << kills << ": gems paid twice";
        exactGems += r.Data->TotalGems == most;
    }
    std::cout << "Kills " << kills << ", restarts " << restarts << ", " << played
              << " s of play; most play lost " << mostLost << " s; loads from the backup " << fromBackup
              << "; gems exactly as earned in " << exactGems << " of " << kills
              << " saves; time away paid beyond the gap at most " << mostAwayOver << " s\n";
    RecordProperty("Kills", kills);
    RecordProperty("Restarts", restarts);
    RecordProperty("MostPlayLostSeconds", std::to_string(mostLost));
}

}  // namespace
}  // namespace app
