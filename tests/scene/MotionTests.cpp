#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/Localised.h"
#include "game/screen/GameUI.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"

using namespace game;
using engine::GameObject;

namespace {

// The whole game scene from the designer data, over a data folder of its own, played with
// taps at the controls' places on the screen.
struct MotionScene : ::testing::Test {
    std::filesystem::path folder;
    DateTime now = DateTime::FromLocal(2026, 12, 23, 12, 0, 0, 0);
    DateTime::Clock previousClock;
    std::unique_ptr<engine::World> world;
    engine::EventSystem events;

    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("mm_motion_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder);
        engine::PlayerPrefs::SetStore(nullptr);
        previousClock = DateTime::SetClock([this] { return now; });
        RemoteValues::ResetForTests();
        engine::Services::Set<platform::RemoteConfigService>(
            std::make_shared<platform::ScriptedRemoteConfig>());
        Open();
    }
    void TearDown() override {
        Close();
        RemoteValues::ResetForTests();
        DateTime::SetClock(previousClock);
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }
    void Open() {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        scene::ComposeGame(*world);
        world->Step(0.0);
    }
    void Close() {
        if (world) world->Quit();
        world.reset();
    }
    void Seconds(double s) { world->RunFor(s, 1.0 / 60.0); }

    GameObject* Find(std::string_view path) const {
        GameObject* root = GameObject::FindByName("GameScene");
        return root ? root->Find(path) : nullptr;
    }
    void Tap(std::string_view path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        events.TapObject(o);
        world->Step(1.0 / 60.0);
    }
    BusinessHandler* Business(size_t i) const { return PersistData::instance->BusinessesHandlers[i].Get(); }
    std::string BalanceText() const { return GameUI::instance->CurrentBalanceText->text(); }
    GameObject* Badge(size_t i) const {
        BusinessUI* ui = Business(i)->gameObject()->GetComponent<BusinessUI>();
        return ui && ui->StoreCountText ? ui->StoreCountText->gameObject()->parent() : nullptr;
    }
};

constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";

TEST_F(MotionScene, AHeldBuyRestartsTheCountPulseAndLeavesTheBadgeAtRest) {
    GameHandler::instance->SetBalance(1e30);
    Seconds(0.1);
    BusinessUI* ui = Business(0)->gameObject()->GetComponent<BusinessUI>();
    ASSERT_NE(ui, nullptr);
    Tap(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton");
    GameObject* badge = Badge(0);
    ASSERT_NE(badge, nullptr);
    engine::Button* buy = ui->BuyButton.Get();
    ASSERT_NE(buy, nullptr);
    const engine::Rect r = buy->gameObject()->transform.WorldRect();
    const engine::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const int before = Business(0)->BusinessInfo->BusinessCount;
    events.PointerDown(at);
    for (int i = 0; i < 90; ++i) {
        world->Step(1.0 / 60.0);
        EXPECT_LE(badge->transform.localScale.x, 1.15f + 1e-5f) << "frame " << i;
    }
    EXPECT_TRUE(buy->pressed()) << "still held after a second and a half";
    events.PointerUp(at);
    EXPECT_GT(Business(0)->BusinessInfo->BusinessCount, before + 10) << "bought while held";
    Seconds(0.5);
    EXPECT_EQ(badge->transform.localScale, engine::Vec2(1, 1));
    EXPECT_EQ(buy->gameObject()->transform.localScale, engine::Vec2(1, 1));
    EXPECT_EQ(BalanceText(), MoneyFormat::Default(GameHandler::instance->CurrentBalance()));
}

TEST_F(MotionScene, ADialogPopsInAndOneClosedMidWayLeavesNothingRunning) {
    Tap("GameUI/BottomBar/ManagersButton");
    GameObject* card = Find("GameUI/DialogPanels/ManagerPanel");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeSelf());
    EXPECT_LT(card->transform.localScale.x, 1.0f) << "still popping in";
    Seconds(0.5);
    EXPECT_EQ(card->transform.localScale, engine::Vec2(1, 1));

    Tap("GameUI/DialogPanels/ManagerPanel/CloseButton");
    Tap("GameUI/BottomBar/ManagersButton");
    Tap("GameUI/DialogPanels/ManagerPanel/CloseButton");
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->transform.localScale, engine::Vec2(1, 1));
    Seconds(0.5);
    EXPECT_EQ(world->tweens().ActiveCount(), 0u);
}

}  // namespace
