/*
 * Builds a small but complete game for each test and lets the test drive its clocks, services and
 * videos by hand. SetUp registers the services, then Open() builds the objects while they are
 * inactive, wires them together and activates them, so the components find everything in place
 * when they wake. Frames() moves game time, while the wall clock follows the member now, so the
 * two advance independently. Restart() closes the world and opens another over the same folder,
 * which is how a test sees what was really saved. Open() must come before any helper that reads
 * the ledger or runs frames.
 */
#pragma once
// The ad rewards and the purchases over stand-in services: a ledger, persistence over a data
// folder of its own, AdsManager and InAppPurchases on one object, and a main screen that
// records what the rewards ask of it. Each Open() is a fresh start of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "game/core/DateTime.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppPurchases.h"
#include "game/services/StoreDesign.h"
#include "game/ui/AdRewardScreen.h"
#include "platform/InternetAccess.h"
#include "platform/ScriptedAnalytics.h"
#include "tests/game/services/FakeServices.h"

namespace servicestest {

// What the rewards ask of the main screen; it pays as the main screen does.
struct RecordingRewardScreen : game::AdRewardScreen {
    // Names in the order of the calls, so a test can check both how often and in which order the
    // screen was asked.
    std::vector<std::string> calls;
    std::vector<std::string> celebrated;
    double offline = 0.0;
    void HideStoreAndOverlay() override { calls.push_back("HideStoreAndOverlay"); }
    // Adds the offline earnings once more. With offline at 1500 the balance rises by 1500, which
    // doubles what the player already had from being away.
    void GiveReward() override {
        calls.push_back("GiveReward");
        if (auto* ledger = game::GameHandler::instance.Get()) ledger->AddToBalance(offline);
    }
    double OfflineEarnings() const override { return offline; }
    // Reads the amount from the manager at the moment of the call, so the manager must have put
    // the video's own amount there before it calls.
    void GemsGiven() override {
        calls.push_back("GemsGiven");
        if (auto* ads = game::AdsManager::Instance.Get())
            if (auto* ledger = game::GameHandler::instance.Get()) ledger->AddToGems(ads->_gemsOnVideo);
    }
    void ProfitMultiplierGiven() override { calls.push_back("ProfitMultiplierGiven"); }
    void ResetTimerToShowOffer() override { calls.push_back("ResetTimerToShowOffer"); }
    // Stores a copy, because a string_view may point at text that is gone after the call.
    void Celebrate(std::string_view text) override { celebrated.emplace_back(text); }
    // Keeps only the latest answer, not a history, so a test reads the marker as it stands now.
    void ShowStoreAdAlert(bool shown) override { storeAlert = shown; }
    bool storeAlert = false;
    int Count(std::string_view call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

struct AdRewardsFixture : ::testing::Test {
    engine::ServiceScope scope;
    std::filesystem::path folder;
    // The wall clock registered in SetUp reads this member on each call, so assigning to it moves
    // real time for the whole game. Running frames does not change it.
    game::DateTime now = game::DateTime::FromLocal(2026, 12, 23, 10, 0, 0, 60);
    std::shared_ptr<platform::ScriptedAdService> ads = AdsWithVideo();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::shared_ptr<platform::ScriptedPurchaseService> store =
        std::make_shared<platform::ScriptedPurchaseService>();
    std::shared_ptr<platform::ScriptedAnalytics> analytics = std::make_shared<platform::ScriptedAnalytics>();
    std::shared_ptr<platform::ScriptedInternetAccess> internet =
        std::make_shared<platform::ScriptedInternetAccess>();
    // Registered by reference and owned by the fixture. It is declared before the world, so it
    // outlives the components that call it.
    RecordingRewardScreen screen;
    std::unique_ptr<engine::World> world;
    game::GameHandler* ledger = nullptr;
    game::PersistData* persist = nullptr;
    game::AdsManager* manager = nullptr;
    game::InAppPurchases* purchases = nullptr;
    engine::GameObject* cashVideoButton = nullptr;
    std::vector<engine::Text*> gemLabels, cashLabels;
    engine::Text* offerLabel = nullptr;
    engine::LogCapture log;
    bool activatePersist = true;  // false: the save is not loaded until the test says so
    engine::GameObject* persistObject = nullptr;

    void SetUp() override {
        // The process id separates test programs running side by side, the counter the tests
        // within one. The third test of process 4242 uses mm_rewards_4242_2.
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("mm_rewards_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an interrupted run could otherwise hand this
        // test an old save.
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder);
        engine::Services::Set<platform::InternetAccess>(internet);
        engine::Services::Reset<engine::PreferenceStore>();
        engine::Services::Set<game::WallClock>(
            std::make_shared<game::FunctionWallClock>([this] { return now; }));
        engine::Services::Set<platform::AdService>(ads);
        engine::Services::Set<platform::DeviceHelper>(device);
        engine::Services::Set<platform::PurchaseService>(store);
        engine::Services::Set<platform::AnalyticsService>(analytics);
        engine::Services::Refer<game::AdRewardScreen>(screen);
        // Seeded once per test and not in Open(), so a restart goes on with the sequence instead
        // of repeating its draws.
        engine::Random::InitState(12345);
    }
    void TearDown() override {
        // The world quits while its folder still exists, so anything written on quitting lands
        // there and is removed with it.
        Close();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }

    // `beforeActivation` runs once everything is built.
    void Open(const std::function<void()>& beforeActivation = {}) {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        auto* root = engine::GameObject::Create("Game");
        // Kept inactive while it is filled, so no component wakes before its references below are
        // set.
        root->SetActive(false);
        ledger = engine::GameObject::Create("Ledger", root)->AddComponent<game::GameHandler>();
        // Stands outside the root so that activatePersist can hold it back while the rest of the
        // game starts.
        persistObject = engine::GameObject::Create("Persist");
        persistObject->SetActive(false);
        persist = persistObject->AddComponent<game::PersistData>();
        auto* services = engine::GameObject::Create("AdsManager", root);
        manager = services->AddComponent<game::AdsManager>();
        purchases = services->AddComponent<game::InAppPurchases>();
        purchases->SKUS = game::BuiltInProducts();
        manager->_inAppPurchasesScript = purchases;
        cashVideoButton = engine::GameObject::Create("CashVideoButton", root);
        // Starts hidden, so a test that finds it shown knows the manager showed it.
        cashVideoButton->SetActive(false);
        manager->cashVideoAdButton = cashVideoButton;
        // After a restart these still point at labels of the previous world, so they are emptied
        // before the new ones are added.
        gemLabels.clear();
        cashLabels.clear();
        // Each label is stored at the same index here and in the manager, so gemLabels[2] shows
        // the price of the manager's third gem button.
        for (size_t i = 0; i < 4; ++i) {
            gemLabels.push_back(engine::GameObject::Create("GemPrice", root)->AddComponent<engine::Text>());
            cashLabels.push_back(engine::GameObject::Create("CashPrice", root)->AddComponent<engine::Text>());
            manager->gemsButtonsText[i] = gemLabels.back();
            manager->cashButtonsText[i] = cashLabels.back();
        }
        offerLabel = engine::GameObject::Create("OfferPrice", root)->AddComponent<engine::Text>();
        manager->_SpecialOfferBuyButton = offerLabel;
        if (beforeActivation) beforeActivation();
        if (activatePersist)
            world->ActivateTogether({root, persistObject});
        else
            world->ActivateTogether({root});
        // A frame of no length lets the first frame's work run while game time stays where it was.
        world->Step(0.0);
    }
    // Does nothing when no world is open, so TearDown can call it after a test that never opened
    // one. Afterwards ledger, manager and the other raw pointers are dangling until Open() sets
    // them again.
    void Close() {
        if (world) world->Quit();
        world.reset();
    }
    void Frames(double seconds) { world->RunFor(seconds, 1.0 / 60.0); }
    // A video watched to the end, then the payout's second.
    void Watch() {
        ads->CompleteRewardedVideo();
        Frames(1.1);
    }
    double Balance() const { return ledger->CurrentBalance(); }
    // The analytics service is kept across Restart(), so an event logged before the restart is
    // still found.
    bool Logged(std::string_view event) const {
        const auto names = analytics->Names();
        return std::find(names.begin(), names.end(), event) != names.end();
    }
    int Gems() const { return ledger->TotalGems(); }
    // What the save on the disk holds, read by a second start.
    void Restart(const std::function<void()>& beforeActivation = {}) {
        // Closing comes first so that the old game finishes writing before the new one reads. The
        // purchase service is replaced because the old one may already be initialized; the ad
        // service, the clock and the folder carry over.
        Close();
        screen.calls.clear();
        screen.celebrated.clear();
        store = std::make_shared<platform::ScriptedPurchaseService>();
        engine::Services::Set<platform::PurchaseService>(store);
        Open(beforeActivation);
    }
};

}  // namespace servicestest
