#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/BootClock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/DateTime.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/core/SaveCodec.h"

using namespace game;
using engine::GameObject;

namespace {

// Takes the place of the dialog after an absence: it counts the calls and keeps the values of the
// last one.
struct RecordingScreen : WelcomeBackScreen {
    int calls = 0;
    double seconds = 0, amount = 0;
    void WelcomeBack(double s, double a) override {
        ++calls;
        seconds = s;
        amount = a;
    }
};

// A boot clock the test moves with the date, and reboots.
struct TestBootClock : engine::BootClock {
    std::optional<engine::BootTime> reading = engine::BootTime{"b007b007-0000-4000-8000-000000000001", 120.0};
    std::optional<engine::BootTime> Now() const override { return reading; }
    void Reboot() {
        static int boots = 1;
        reading = engine::BootTime{fmt::format("b007b007-0000-4000-8000-{:012}", ++boots), 30.0};
    }
};

// A scene of a ledger, persistence and two businesses with managers, over a data folder of
// its own and clocks the test moves. Each Open() is a fresh start of the game.
struct PersistFixture : ::testing::Test {
    std::filesystem::path folder;
    DateTime now = DateTime::FromLocal(2026, 12, 23, 10, 0, 0, 60);
    TestBootClock boot;
    std::shared_ptr<game::WallClock> previousClock;
    RecordingScreen screen;
    std::unique_ptr<engine::World> world;
    GameHandler* ledger = nullptr;
    PersistData* persist = nullptr;
    std::vector<BusinessHandler*> businesses;
    std::vector<ManagerHandler*> managers;
    GameObject* root = nullptr;

    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("mm_persist_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder);
        previousClock = engine::Services::Share<game::WallClock>();
        engine::Services::Set<game::WallClock>(
            std::make_shared<game::FunctionWallClock>([this] { return now; }));
        engine::Services::Refer<WelcomeBackScreen>(screen);
        engine::Services::Refer<engine::BootClock>(boot);
    }
    void TearDown() override {
        Close();
        engine::Services::Reset<WelcomeBackScreen>();
        engine::Services::Reset<engine::BootClock>();
        engine::Services::Set<game::WallClock>(previousClock);
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }

    // Time passes: the date and the boot clock move on together.
    void Advance(double seconds) {
        MoveDate(seconds);
        if (boot.reading) boot.reading->Seconds += seconds;
    }
    // The player sets the device's date and time.
    void MoveDate(double seconds) {
        now = DateTime::FromUtcTicks(
            now.UtcTicks() + static_cast<int64_t>(std::llround(seconds * DateTime::TicksPerSecond)),
            now.OffsetMinutes);
    }

    // Builds the scene as the designer left it; `afterBuild` may change it before activation.
    void Open(const std::function<void()>& afterBuild = {}) {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        businesses.clear();
        managers.clear();
        root = GameObject::Create("Game");
        // Inactive while the scene is put together, so that components wake with their records and
        // lists complete.
        root->SetActive(false);
        ledger = GameObject::Create("Ledger", root)->AddComponent<GameHandler>();
        // Not a child of root, so it has to be switched off and activated along with it.
        auto* persistObject = GameObject::Create("Persist");
        persistObject->SetActive(false);
        persist = persistObject->AddComponent<PersistData>();
        for (int i = 0; i < 2; ++i) {
            auto* m = GameObject::Create("Manager", root)->AddComponent<ManagerHandler>();
            *m->ManagerInfo = ManagerModel{i + 1, i + 1, "M", 1.0f, false, 0};
            auto* bo = GameObject::Create("Business", root);
            // The innermost call runs first, which gives the path
            // PurchasedPanel/BigPanel/ProgressBar/NextProfitText. Loading writes the profit text
            // to this label.
            auto* label = GameObject::Create(
                "NextProfitText",
                GameObject::Create("ProgressBar",
                                   GameObject::Create("BigPanel", GameObject::Create("PurchasedPanel", bo))));
            label->AddComponent<engine::Text>();
            // The record filled in next has a profit of 5 for a cycle of 10 s and a count of 0, so
            // a test has to set a count before the business can earn.
            auto* b = bo->AddComponent<BusinessHandler>();
            *b->BusinessInfo =
                BusinessModel{i + 1, "B", 0, 10, 5, 1, i + 1, false, 10.0f, 0.0f, 1.0f, 25, false};
            businesses.push_back(b);
            managers.push_back(m);
            // Both lists are filled in the order of the scene, because saved records are matched
            // to handlers by position.
            persist->BusinessesHandlers.push_back(b);
            persist->ManagersHandler.push_back(m);
        }
        if (afterBuild) afterBuild();
        world->ActivateTogether({root, persistObject});
        // A step of no length, so the timers that tests compare do not move through play.
        world->Step(0.0);
    }
    // Does nothing when no world is open, so TearDown can call it after a test that has closed by
    // itself.
    void Close() {
        if (world) world->Quit();  // deactivates everything: persistence saves
        world.reset();
    }
};

TEST_F(PersistFixture, FirstStartIsANewGameWithItsValues) {
    Open();
    EXPECT_EQ(persist->lastLoad().source, "new game");
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 5.0);
    EXPECT_EQ(ledger->TotalGems(), 40);
    ASSERT_TRUE(persist->GameData);
    EXPECT_EQ(persist->GameData->WorldName.value_or(""), "Meadowmere");
    // Compares addresses, not values: GameData and the handler share one record, so a change made
    // through either shows in both.
    EXPECT_EQ(persist->GameData->Businesses[0].get(), businesses[0]->BusinessInfo.get())
        << "a new game's lists are the scene's own records";
    EXPECT_EQ(screen.calls, 0);
}

// The clock stands still between the two sessions, so no earnings blur the balance. The 40 gems of
// a new game plus 7 make 47, and a count of 3 at a profit of 5 gives the 15 in the label.
TEST_F(PersistFixture, QuittingSavesAndTheNextStartRestoresEverything) {
    Open();
    ledger->SetBalance(123.5);
    ledger->AddToGems(7);
    businesses[1]->BusinessInfo->BusinessCount = 3;
    businesses[1]->BusinessInfo->BaseCost = 99;  // the saved value replaces the designer's
    managers[1]->ManagerInfo->ManagerUnlocked = true;
    Close();
    Open();
    EXPECT_EQ(persist->lastLoad().source, "save file");
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 123.5);
    EXPECT_EQ(ledger->TotalGems(), 47);
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 3);
    EXPECT_DOUBLE_EQ(businesses[1]->BusinessInfo->BaseCost, 99);
    EXPECT_TRUE(managers[1]->ManagerInfo->ManagerUnlocked);
    EXPECT_EQ(businesses[1]
                  ->gameObject()
                  ->Find("PurchasedPanel/BigPanel/ProgressBar/NextProfitText")
                  ->GetComponent<engine::Text>()
                  ->text(),
              MoneyFormat::Default(15))
        << "the profit text is written on load";
}

// A count of 2 at a profit of 5 makes 10 a cycle: 59 s pay 5.9 cycles = 59 without a dialog, 60 s
// pay 60 and show it. The timer at 4 has 6 s left, so both absences reach the end of the cycle.
TEST_F(PersistFixture, TimeAwayIsPaidAndTheDialogWaitsForAMinute) {
    struct Case {
        double away;
        int dialogs;
    };
    const Case cases[] = {{59, 0}, {60, 1}, {-3600, 0}};
    for (const auto& c : cases) {
        // Assigned in place, because the service refers to this object; the counts of the case
        // before are wiped.
        screen = {};
        Open();
        {
            BusinessModel& b = *businesses[0]->BusinessInfo;
            b.BusinessCount = 2;
            b.TimerCurrent = 4.0f;  // a cycle is running
            managers[0]->ManagerInfo->ManagerUnlocked = true;
            ledger->SetBalance(0);
        }
        Close();
        Advance(c.away);
        Open();
        const double expected = c.away > 0 ? 5.0 * 2 * 1 * 1 * (c.away / 10.0) : 0.0;
        EXPECT_NEAR(ledger->CurrentBalance(), expected, 1e-6) << c.away;
        EXPECT_EQ(screen.calls, c.dialogs) << c.away;
        if (c.dialogs) {
            EXPECT_NEAR(screen.amount, expected, 1e-6);
        }
        if (c.away < 0) {
            EXPECT_FLOAT_EQ(businesses[0]->BusinessInfo->TimerCurrent, 4.0f)
                << "a clock set back leaves the cycle as saved";
        }
        Close();
        // Lets the next case begin as a new game. Otherwise it would load the balance and the
        // timer of this one.
        std::filesystem::remove_all(folder);
    }
}

// The balance shows which calls saved. The first pause writes 50; had the second written too, the
// reload on focus would bring 60.
TEST_F(PersistFixture, PauseSavesOnceAndFocusReloads) {
    Open();
    ledger->SetBalance(50);
    world->SendApplicationPause(true);
    EXPECT_TRUE(persist->gamePaused);
    ledger->SetBalance(60);
    world->SendApplicationPause(true);  // already paused: no second save
    world->SendApplicationFocus(true);
    EXPECT_FALSE(persist->gamePaused);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 50) << "the reload takes back the saved balance";
    world->SendApplicationFocus(true);  // focus without a pause does nothing
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 50);
}

// Only the component is destroyed here, and no step runs between that and waking. Its list entry
// is removed together with the first saved record, the 4, so the record with 9 meets the business
// that remains.
TEST_F(PersistFixture, ADestroyedBusinessDropsTheSavedRecordAtItsPosition) {
    Open();
    businesses[0]->BusinessInfo->BusinessCount = 4;
    businesses[1]->BusinessInfo->BusinessCount = 9;
    Close();
    Open([this] { GameObject::Destroy(businesses[0]); });
    ASSERT_EQ(persist->BusinessesHandlers.size(), 1u);
    EXPECT_EQ(persist->Businesses.size(), 1u);
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 9)
        << "the first saved record went with the destroyed component; the second lands on the second "
           "business";
}

TEST_F(PersistFixture, AnUnwritableSaveIsLoggedAndTheGameGoesOn) {
    Open();
    ledger->SetBalance(77);
    Close();
    // A regular file where the save folder should be: nothing can be written below it.
    std::filesystem::remove_all(folder / "userData");
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "userData") << "not a folder"; }
    // Started after the first session, so the lines it holds come from the start and the save with
    // the blocked folder.
    engine::LogCapture log;
    Open();
    // A failed write comes back as false, and the session stays open.
    EXPECT_FALSE(persist->Save());
    EXPECT_FALSE(log.Lines().empty());
}

// Without a load GameData is null. The pause, the direct Save and the quit each pass through that
// state and must not write, or the balance of a scene that loaded nothing would replace the saved
// 321.
TEST_F(PersistFixture, ASaveBeforeAnyLoadLeavesTheSaveFileAlone) {
    Open();
    ledger->SetBalance(321);
    businesses[0]->BusinessInfo->BusinessCount = 6;
    Close();
    // A disabled persistence component wakes but never loads; the pause still reaches it.
    engine::LogCapture log;
    // Has to happen before activation; a component that is enabled when it wakes would load.
    Open([this] { persist->SetEnabled(false); });
    ASSERT_FALSE(persist->GameData);
    world->SendApplicationPause(true);
    EXPECT_FALSE(persist->Save());
    EXPECT_TRUE(log.Contains("nothing was loaded"));
    Close();
    Open();
    EXPECT_EQ(persist->lastLoad().source, "save file");
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 321) << "the good save was not replaced by a new game";
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 6);
}

TEST_F(PersistFixture, AListEntryGoneBeforeWakingKeepsTheListsInStep) {
    // Each list of components starts with an entry whose object no longer exists.
    auto withGoneEntries = [this] {
        auto* gone = GameObject::Create("Gone");
        gone->SetActive(false);
        // Held as Ref and not as a plain pointer, so the lists can carry an entry whose object has
        // been destroyed.
        const engine::Ref<BusinessHandler> b = gone->AddComponent<BusinessHandler>();
        const engine::Ref<ManagerHandler> m = gone->AddComponent<ManagerHandler>();
        GameObject::Destroy(gone);
        world->Step(0.0);  // the object is gone for good
        // Put at the front, so that all later entries would be off by one if an entry were dropped
        // from one list and not from its partner.
        persist->BusinessesHandlers.insert(persist->BusinessesHandlers.begin(), b);
        persist->ManagersHandler.insert(persist->ManagersHandler.begin(), m);
    };
    Open(withGoneEntries);
    // Handlers and records are parallel lists: index i in one must mean the same business in the
    // other.
    ASSERT_EQ(persist->BusinessesHandlers.size(), persist->Businesses.size());
    ASSERT_EQ(persist->ManagersHandler.size(), persist->Managers.size());
    EXPECT_EQ(businesses[0]->BusinessInfo->Id, 1) << "no business took another's designer values";
    businesses[0]->BusinessInfo->BusinessCount = 4;
    businesses[1]->BusinessInfo->BusinessCount = 9;
    managers[1]->ManagerInfo->ManagerUnlocked = true;
    Close();
    // This time the values come from the save: two saved records meet three entries, and the gone
    // one must not use up the record of the first business.
    Open(withGoneEntries);
    ASSERT_EQ(persist->Businesses.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Equal sizes alone would not show a shift, so each handler is checked against its own
        // record.
        EXPECT_EQ(persist->BusinessesHandlers[i].Get(), businesses[i]);
        EXPECT_EQ(persist->Businesses[i].get(), businesses[i]->BusinessInfo.get());
    }
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 4);
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 9);
    EXPECT_FALSE(managers[0]->ManagerInfo->ManagerUnlocked);
    EXPECT_TRUE(managers[1]->ManagerInfo->ManagerUnlocked);
}

}  // namespace

namespace {

// What a pause save cannot get past.
struct PauseSaveBlock {
    const char* name;
    bool savedBefore;  // a save file exists from an earlier session
};

// WithParamInterface adds just the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one of the fixture.
class PersistPauseSaveFails : public PersistFixture, public ::testing::WithParamInterface<PauseSaveBlock> {};

// Focus normally reloads, but after a failed pause save the file is older than memory, or there is
// none. A reload would then bring back a balance of 5 and a count of 0. Play goes on from memory
// instead, and the save at quit writes the values.
TEST_P(PersistPauseSaveFails, FocusGoesOnFromMemoryAndTheNextSaveRetries) {
    Open();
    // Leaves a save of the untouched new game on disk, the stale file that a reload would pick up.
    if (GetParam().savedBefore) {
        Close();
        Open();
    }
    ledger->SetBalance(5000);
    businesses[0]->BusinessInfo->BusinessCount = 30;
    // A folder where the temporary file goes: the save cannot be written.
    const auto blocker = folder / "userData" / "myGameData.dat.tmp";
    // Also creates userData when no save has made it yet.
    std::filesystem::create_directories(blocker);
    engine::LogCapture log;
    world->SendApplicationPause(true);
    world->SendApplicationFocus(true);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 5000);
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 30);
    EXPECT_TRUE(log.Contains("going on from memory"));
    // Must be gone before Close, or the save at quit would fail in the same way.
    std::filesystem::remove_all(blocker);
    Close();
    Open();
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 5000)
        << "the save at quit wrote what the failed one could not";
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 30);
}

INSTANTIATE_TEST_SUITE_P(Table, PersistPauseSaveFails,
                         ::testing::Values(PauseSaveBlock{"NoSaveYet", false},
                                           PauseSaveBlock{"EarlierSave", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quitting while paused must not stamp the save anew. The absence counts from the pause, 8 h =
// 28800 s, plus the second after closing: 28801 s. A stamp taken at quit would leave 1 s.
TEST_F(PersistFixture, QuittingWhileMinimizedKeepsTheTimeOfThePause) {
    Open();
    world->SendApplicationPause(true);
    Advance(8 * 3600);  // a night minimized, then the window is closed
    Close();
    Advance(1);
    Open();
    EXPECT_NEAR(persist->lastLoad().idleSeconds, 8 * 3600 + 1, 1e-3);
}

// The record of the gone business must neither slip onto the next business nor get lost. It is
// carried through the session in which its entry is missing and returns with its count of 4 once
// the scene is whole again.
TEST_F(PersistFixture, ABusinessGoneBeforeWakingDropsItsOwnRecordAndGetsItBackLater) {
    Open();
    businesses[0]->BusinessInfo->BusinessCount = 4;
    businesses[1]->BusinessInfo->BusinessCount = 9;
    managers[1]->ManagerInfo->ManagerUnlocked = true;
    Close();
    Open([this] {
        GameObject::Destroy(businesses[0]->gameObject());
        GameObject::Destroy(managers[0]->gameObject());
        world->Step(0.0);  // gone for good before persistence wakes
    });
    ASSERT_EQ(persist->BusinessesHandlers.size(), 1u);
    ASSERT_EQ(persist->Businesses.size(), 1u);
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 9) << "the second business keeps its own record";
    EXPECT_TRUE(managers[1]->ManagerInfo->ManagerUnlocked);
    // This save comes from a scene with one business and must still hold the records of both.
    Close();
    Open();
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 4) << "the gone slot's record was written back";
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 9);
    EXPECT_TRUE(managers[1]->ManagerInfo->ManagerUnlocked);
}

TEST_F(PersistFixture, SavedRecordsTheSceneHasNoPlaceForAreWrittenBackUnchanged) {
    Open();
    businesses[0]->BusinessInfo->BusinessCount = 4;
    businesses[1]->BusinessInfo->BusinessCount = 9;
    managers[1]->ManagerInfo->ManagerUnlocked = true;
    Close();
    // A data update with one business and manager fewer.
    Open([this] {
        // Shortens the lists alone: the second business and manager are still in the scene, but
        // persistence has no entry for them.
        persist->BusinessesHandlers.pop_back();
        persist->ManagersHandler.pop_back();
    });
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 4);
    // Changed after the load, so the test sees the live record being updated while the kept one
    // stays at 9.
    businesses[0]->BusinessInfo->BusinessCount = 5;
    Close();
    const auto dataFolder = folder / "userData";
    // The backup has to be as complete as the save itself, so both are decoded and checked.
    for (const auto* name : {"myGameData.dat", "myGameData.dat.bak"}) {
        std::ifstream in(dataFolder / name, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        const auto decoded = SaveCodec::Decode(bytes);
        // An assertion, because the lines after it reach into Data.
        ASSERT_TRUE(decoded.Ok()) << name;
        ASSERT_EQ(decoded.Data->Businesses.size(), 2u) << name;
        ASSERT_EQ(decoded.Data->Managers.size(), 2u) << name;
        EXPECT_EQ(decoded.Data->Businesses[1]->BusinessCount, 9) << name;
        EXPECT_TRUE(decoded.Data->Managers[1]->ManagerUnlocked) << name;
    }
    Open();  // back on the full data
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 5);
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 9);
    EXPECT_TRUE(managers[1]->ManagerInfo->ManagerUnlocked);
}

// The device's date wrong, in either direction, and put right: within one boot, across a reboot
// before every start, or a reboot only before the date is put right.
struct ClockStep {
    double moveDate;  // the player sets the date by this much (seconds)
    double away;      // then real time passes
    bool reboot;      // and the system restarts before the game does
    double paid;      // the time away that start pays for
};

struct ClockStory {
    const char* name;
    std::vector<ClockStep> steps;  // a second is played after each start
};

class PersistClockStory : public PersistFixture, public ::testing::WithParamInterface<ClockStory> {};

void PrintTo(const ClockStory& story, std::ostream* out) {
    *out << story.name;
}

TEST_P(PersistClockStory, PaysTheTimeAwayOnceAndNoMore) {
    Open();
    BusinessModel& b = *businesses[0]->BusinessInfo;
    b.BusinessCount = 1;
    b.TimerCurrent = 1.0f;
    managers[0]->ManagerInfo->ManagerUnlocked = true;
    Close();
    for (const ClockStep& step : GetParam().steps) {
        MoveDate(step.moveDate);
        Advance(step.away);
        if (step.reboot) boot.Reboot();
        Open();
        EXPECT_NEAR(persist->lastLoad().idleSeconds, step.paid, 1e-3) << "after " << step.away << " s away";
        EXPECT_EQ(persist->lastLoad().onTheBootClock, !step.reboot);
        Advance(1);
        Close();
    }
}

constexpr double kDay = 24 * 3600.0;
constexpr double kWeek = 7 * kDay;
constexpr double kSixYears = 6 * 365.25 * kDay;

INSTANTIATE_TEST_SUITE_P(
    Table, PersistClockStory,
    ::testing::Values(
        ClockStory{"NoClockTrouble", {{0, 600, false, 600}, {0, 600, true, 600}}},
        // Back a week and restored, 0.3 s away each time.
        ClockStory{"BackAWeekAndRestoredInOneBoot", {{-kWeek, 0.3, false, 0.3}, {kWeek, 0.3, false, 0.3}}},
        ClockStory{"BackAWeekAndRestoredAcrossBoots", {{-kWeek, 0.3, true, 0}, {kWeek, 0.3, true, 0.6}}},
        ClockStory{"BackAWeekInOneBootRestoredAfterAReboot",
                   {{-kWeek, 0.3, false, 0.3}, {kWeek, 0.3, true, 0.3}, {0, 100, true, 100}}},
        // A clock reset by six years and put right.
        ClockStory{"ResetSixYearsAndRestoredInOneBoot",
                   {{-kSixYears, 0.3, false, 0.3}, {kSixYears, 0.3, false, 0.3}}},
        ClockStory{"ResetSixYearsAndRestoredAcrossBoots",
                   {{-kSixYears, 0.3, true, 0}, {kSixYears, 0.3, true, 0.6}, {0, 100, true, 100}}},
        // Ahead by mistake, then corrected: in one boot it costs nothing later; across boots the
        // week ahead is paid (nothing can tell) and then run off: in all, the time away is paid once.
        ClockStory{"AheadAWeekThenCorrectedInOneBoot",
                   {{kWeek, 0.3, false, 0.3}, {-kWeek, 0.3, false, 0.3}, {0, 100, true, 100}}},
        ClockStory{"AheadAWeekThenCorrectedAcrossBoots",
                   {{kWeek, 0.3, true, kWeek + 0.3}, {-kWeek, 0.3, true, 0}, {0, kWeek, true, 0.3}}},
        ClockStory{"AheadAWeekInOneBootCorrectedAfterAReboot",
                   {{kWeek, 0.3, false, 0.3}, {-kWeek, 0.3, true, 0}, {0, 100, true, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A save with 16 businesses meets a scene with two. The first records go to the scene, and the
// others have to pass through the session into the new file.
TEST_F(PersistFixture, AnOldSaveLoadsIntoTheSceneAndIsWrittenBackWhole) {
    // Made by hand, because the copy needs the folder before a session has run.
    std::filesystem::create_directories(folder / "userData");
    std::filesystem::copy_file(
        std::filesystem::path(MM_SOURCE_DIR) / "tests" / "game" / "fixtures" / "saves" / "mid_game.dat",
        folder / "userData" / "myGameData.dat");
    Open();
    EXPECT_EQ(persist->lastLoad().source, "save file");
    EXPECT_EQ(businesses[0]->BusinessInfo->BusinessCount, 60);
    EXPECT_EQ(businesses[1]->BusinessInfo->BusinessCount, 50);
    EXPECT_TRUE(managers[1]->ManagerInfo->ManagerUnlocked);
    EXPECT_EQ(managers[1]->ManagerInfo->ManagerUpgradeLevel, 2);
    EXPECT_EQ(ledger->TotalGems(), 73);
    // Greater and not equal, since the earnings for the time away come on top.
    EXPECT_GT(ledger->CurrentBalance(), 15234567.25) << "three weeks away with two managers";
    Close();
    std::ifstream in(folder / "userData" / "myGameData.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards the read of byte 8 in the next check.
    ASSERT_GT(bytes.size(), SaveCodec::HeaderSize);
    // This byte holds the format version; after the quit the file must be in the current one.
    EXPECT_EQ(bytes[8], SaveCodec::FormatVersion);
    const auto decoded = SaveCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    ASSERT_EQ(decoded.Data->Businesses.size(), 16u) << "the businesses this scene lacks are kept";
    // Index 4 lies beyond the two businesses of the scene, so these values can come from a kept
    // record alone.
    EXPECT_EQ(decoded.Data->Businesses[4]->BusinessCount, 20);
    EXPECT_TRUE(decoded.Data->Businesses[4]->CollectProfit);
    // The scene has two managers, so the one at index 2 was carried along in the same way.
    EXPECT_TRUE(decoded.Data->Managers[2]->ManagerUnlocked);
    EXPECT_EQ(decoded.Data->Achievements.size(), 6u);
}

}  // namespace
