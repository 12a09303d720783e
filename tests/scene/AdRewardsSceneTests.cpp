// The ad rewards in the game scene: the welcome back's doubling from its button to the
// congratulation, and the back key on the main screen.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/widgets/Button.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppPurchases.h"
#include "tests/game/services/FakeServices.h"
#include "tests/scene/SceneFixture.h"

using namespace game;

namespace {

constexpr const char* kColumn = "GameUI/BusinessColumn/Content/";

struct AdRewardsScene : scene::testing::GameSceneTest {
    std::shared_ptr<platform::ScriptedAdService> ads = servicestest::AdsWithVideo();
    std::shared_ptr<servicestest::FakeDevice> device = std::make_shared<servicestest::FakeDevice>();
    std::shared_ptr<platform::ScriptedPurchaseService> store =
        std::make_shared<platform::ScriptedPurchaseService>();

    void SetUp() override {
        // The order counts: the ads and the store are registered between Prepare() and Open(), so
        // the scene meets them from its first frame.
        Prepare();
        engine::Services::Set<platform::AdService>(ads);
        engine::Services::Set<platform::PurchaseService>(store);
        Open();
        // In place of the scene's own exit dialog and toast, to count what is asked of them.
        engine::Services::Set<platform::DeviceHelper>(device);
        // Marks the tutorial as already seen.
        engine::PlayerPrefs::SetString(GameConstants::tutorialShowed, "Yes");
    }
    void TearDown() override {
        // The base takes the scene down first, while the services it uses are still registered;
        // only then are they removed, so the next test does not inherit them.
        GameSceneTest::TearDown();
        engine::Services::Reset<platform::AdService>();
        engine::Services::Reset<platform::DeviceHelper>();
        engine::Services::Reset<platform::PurchaseService>();
    }
};

TEST_F(AdRewardsScene, TheSceneHasItsAdRewardsAndPurchasesAndStartsTheAdsWithTheStoredAnswer) {
    ASSERT_NE(AdsManager::Instance.Get(), nullptr);
    ASSERT_NE(InAppPurchases::instance.Get(), nullptr);
    EXPECT_EQ(InAppPurchases::instance->SKUS.size(), 9u) << "the designer data's products";
    EXPECT_EQ(store->Registered().size(), 9u);
    EXPECT_EQ(ads->Count(servicestest::AdCall::Initialize), 1);
    EXPECT_TRUE(ads->LastConsent()) << "the player accepted on an earlier start";
}

TEST_F(AdRewardsScene, TheWelcomeBacksDoublingPaysTheTimeAwayASecondTime) {
    Tap(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton");
    Tap("GameUI/BottomBar/ManagersButton");
    // With the manager hired, the business earns without the player, which gives the time away
    // something to pay.
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    GameUI::instance->DialogClose();
    Seconds(0.5);
    Close();
    // The clock moves on by 600 seconds between closing and opening, so the new start sees ten
    // minutes of absence.
    now = DateTime::FromUtcTicks(now.UtcTicks() + 600 * DateTime::TicksPerSecond, now.OffsetMinutes);
    Open();
    ASSERT_EQ(GameUI::instance->CurrentState(), State::WelcomeBackPanel);
    // The amount the load worked out for the absence; the doubling has to pay this sum once more.
    const double idle = PersistData::instance->lastLoad().idleAmount;
    ASSERT_GT(idle, 0.0);
    const double before = GameHandler::instance->CurrentBalance();
    Tap("GameUI/DialogPanels/WelcomeBackPanel/Content/DoubleButton");
    ASSERT_EQ(ads->Placements(servicestest::AdCall::ShowRewardedVideo), std::vector<int>{4});
    // The reward hangs on the video being completed, which the test decides here; the balance in
    // "before" was read ahead of the tap.
    ads->CompleteRewardedVideo();
    Seconds(1.1);
    // The managed business went on earning during that second; at most one cycle's worth.
    const double gained = GameHandler::instance->CurrentBalance() - before;
    EXPECT_GE(gained, idle);
    // Room for two cycles of income plus a rounding margin. If the reward came twice, the gain
    // would be at least 2 * idle, beyond this limit whenever idle is more than those two cycles.
    EXPECT_LT(gained, idle + 2 * Business(0)->TotalEarningForThisBusiness() + 1e-6);
    auto* button =
        Find("GameUI/DialogPanels/WelcomeBackPanel/Content/DoubleButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable()) << "doubled once";
    engine::GameObject* congratulation = engine::GameObject::FindByName("CongratulationDialog");
    ASSERT_NE(congratulation, nullptr);
    EXPECT_TRUE(congratulation->activeInHierarchy());
    EXPECT_EQ(engine::PlayerPrefs::GetString(Prefs::startvideoAds.key), "Yes");
}

TEST_F(AdRewardsScene, TheBackKeyOnTheMainScreenShowsTheExitDialogThenAsksForTheExitAd) {
    world->Step(1.0 / 60.0);
    // The key goes down between two steps, so the step that follows is the first to see it.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(device->exitDialogs, 1);
    // A single request, for placement 0.
    EXPECT_EQ(ads->Placements(servicestest::AdCall::ShowInterstitial), std::vector<int>{0});
}

TEST_F(AdRewardsScene, ABackKeyThatClosesADialogAsksForNoExit) {
    // Gives the back key something to close; on the bare main screen the same key brings up the
    // exit dialog.
    GameUI::instance->MenuButtonClicked();
    engine::Input::KeyDown(engine::KeyCode::Escape);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(device->exitDialogs, 0);
}

}  // namespace
