// The game scene played from a new game and drawn offscreen after every step, as a player
// would see it: buy the first business, collect it, hire its manager, open and close a dialog.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/FontLibrary.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "game/business/BusinessHandler.h"
#include "game/core/DateTime.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameScene.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using testing::ScratchFolder;

struct GameShot {
    ScratchFolder data;
    ScratchFolder shots;
    std::unique_ptr<engine::World> world;
    OffscreenCanvas canvas{kDesignWidth, kDesignHeight};
    std::unique_ptr<Renderer> renderer;
    engine::EventSystem events;

    GameShot() {
        engine::Application::SetPersistentDataPath(data.Path());
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Input::Reset();
        game::RemoteValues::ResetForTests();
        engine::Services::Set<platform::RemoteConfigService>(
            std::make_shared<platform::ScriptedRemoteConfig>());
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        scene::BuildGameScene(*world);
        world->Step(0.0);
        renderer = std::make_unique<Renderer>(canvas.renderer(), ResourceRootFor({}));
        renderer->SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    }
    ~GameShot() {
        world->Quit();
        world.reset();
        game::RemoteValues::ResetForTests();
        engine::Application::SetPersistentDataPath({});
    }

    engine::GameObject* Find(std::string_view path) const {
        engine::GameObject* root = engine::GameObject::FindByName("GameScene");
        return root ? root->Find(path) : nullptr;
    }
    // A click at the centre of the control's place in the picture, as the window sends it.
    void Click(std::string_view path) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        const PixelRect r = renderer->viewport().ToPixels(o->transform.WorldRect());
        const engine::Vec2 at = renderer->viewport().ToDesign(
            {static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2)});
        events.PointerDown(at);
        events.PointerUp(at);
        world->Step(1.0 / 60.0);
    }
    void Seconds(double s) { world->RunFor(s, 1.0 / 60.0); }
    std::vector<uint32_t> Shoot(const char* name) {
        renderer->Draw(*world);
        EXPECT_TRUE(canvas.SavePng(shots / name));
        if (const char* keep = std::getenv("MM_SCREENSHOT_DIR")) canvas.SavePng(std::filesystem::path(keep) / name);
        return canvas.Pixels();
    }
    // The balance the player reads is the ledger's.
    void ExpectBalanceShown() const {
        const double balance = game::GameHandler::instance->CurrentBalance();
        EXPECT_EQ(game::GameUI::instance->CurrentBalanceText->text(), game::MoneyFormat::Default(balance));
    }
    bool Differs(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::string_view path) const {
        const PixelRect r = renderer->viewport().ToPixels(Find(path)->transform.WorldRect());
        for (int y = std::max(0, r.y); y < std::min(kDesignHeight, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(kDesignWidth, r.x + r.w); ++x)
                if (a[static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x)] !=
                    b[static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x)])
                    return true;
        return false;
    }
};

constexpr const char* kFirst = "GameUI/BusinessColumn/Content/Business1/";
constexpr const char* kBalance = "GameUI/TopBar/CurrentBalanceText";

TEST(GamePlayScreenshots, ANewPlayerBuysCollectsHiresAndOpensADialog) {
    GameShot shot;
    ASSERT_TRUE(shot.canvas.ok());
    ASSERT_TRUE(shot.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    auto* persist = game::PersistData::instance;
    ASSERT_NE(persist, nullptr);
    game::BusinessHandler* first = persist->BusinessesHandlers[0].Get();

    const auto newGame = shot.Shoot("1_new_game.png");
    shot.ExpectBalanceShown();

    shot.Click(std::string(kFirst) + "PurchasePanel/BuyBusinessButton");
    ASSERT_EQ(first->BusinessInfo->BusinessCount, 1);
    const auto bought = shot.Shoot("2_bought.png");
    shot.ExpectBalanceShown();
    EXPECT_TRUE(shot.Differs(newGame, bought, kBalance)) << "the balance on screen changed";
    EXPECT_TRUE(shot.Differs(newGame, bought, std::string(kFirst) + "PurchasedPanel"));

    shot.Seconds(first->BusinessInfo->TimerInSeconds + 0.1);
    ASSERT_TRUE(first->BusinessInfo->CollectProfit);
    const auto ready = shot.Shoot("3_ready_to_collect.png");
    shot.Click(std::string(kFirst) + "PurchasedPanel/BigPanel/ProgressBar/CollectButton");
    EXPECT_FALSE(first->BusinessInfo->CollectProfit);
    const auto collected = shot.Shoot("4_collected.png");
    shot.ExpectBalanceShown();
    EXPECT_TRUE(shot.Differs(ready, collected, kBalance));

    // Collect by hand until the manager's hire is affordable (the first one is free), then hire.
    shot.Click("GameUI/BottomBar/ManagersButton");
    const auto managers = shot.Shoot("5_managers.png");
    EXPECT_TRUE(shot.Find("GameUI/DialogPanels/ManagerPanel")->activeSelf());
    EXPECT_TRUE(shot.Find("GameUI/DialogPanels/OverlayImage")->activeSelf());
    shot.Click("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    EXPECT_TRUE(first->Manager()->ManagerUnlocked);
    const auto hired = shot.Shoot("6_hired.png");
    EXPECT_TRUE(shot.Differs(managers, hired, "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1"));

    shot.Click("GameUI/DialogPanels/ManagerPanel/CloseButton");
    EXPECT_FALSE(shot.Find("GameUI/DialogPanels/ManagerPanel")->activeSelf());
    shot.Seconds(5.0);  // the manager collects by itself
    const auto closed = shot.Shoot("7_dialog_closed_manager_working.png");
    shot.ExpectBalanceShown();
    EXPECT_TRUE(shot.Differs(hired, closed, kBalance));
}

TEST(GamePlayScreenshots, MinimizedForTwoMinutesTheWelcomeBackShowsTheEarnings) {
    game::DateTime now = game::DateTime::FromLocal(2026, 12, 23, 9, 0, 0, 60);
    const auto previous = game::DateTime::SetClock([&] { return now; });
    {
        GameShot shot;
        auto* persist = game::PersistData::instance;
        game::BusinessHandler* first = persist->BusinessesHandlers[0].Get();
        shot.Click(std::string(kFirst) + "PurchasePanel/BuyBusinessButton");
        shot.Click("GameUI/BottomBar/ManagersButton");
        shot.Click("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
        shot.Click("GameUI/DialogPanels/ManagerPanel/CloseButton");
        shot.Seconds(0.5);
        ASSERT_TRUE(first->Manager()->ManagerUnlocked);

        // The window is minimized (the game saves), two minutes pass, and it comes back.
        shot.world->SendApplicationPause(true);
        shot.world->SendApplicationFocus(false);
        const double before = game::GameHandler::instance->CurrentBalance();
        now = game::DateTime::FromUtcTicks(now.UtcTicks() + 120 * game::DateTime::TicksPerSecond, now.OffsetMinutes);
        shot.world->SendApplicationPause(false);
        shot.world->SendApplicationFocus(true);
        shot.world->Step(1.0 / 60.0);
        shot.Shoot("8_welcome_back.png");
        auto* screen = game::GameUI::instance;
        EXPECT_EQ(screen->CurrentState, game::State::WelcomeBackPanel);
        EXPECT_EQ(screen->OfflineTimetext->text(), "02:00");
        EXPECT_GT(game::GameHandler::instance->CurrentBalance(), before) << "already credited";
        EXPECT_EQ(screen->OfflineEarningText->text(), game::MoneyFormat::Default(screen->tempOfflineEarningValue));
        shot.ExpectBalanceShown();
    }
    game::DateTime::SetClock(previous);
}

}  // namespace
}  // namespace app
