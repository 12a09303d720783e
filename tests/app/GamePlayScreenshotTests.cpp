// The game scene played from a new game and drawn offscreen after every step, as a player
// would see it: buy the first business, collect it, hire its manager, open and close a dialog.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/FontLibrary.h"
#include "app/FrameStep.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/GameUI.h"
#include "game/screen/TimedOffers.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppPurchases.h"
#include "game/services/RemoteValues.h"
#include "platform/DesktopAdService.h"
#include "platform/DesktopTestStore.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/StoreCatalogue.h"
#include "scene/GameComposition.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/LookScene.h"

namespace app {
namespace {

using testing::ScratchFolder;

// The look tests' scene, with pictures saved after every step.
struct GameShot : testing::LookScene {
    // The pictures go to a folder of the test's own, so two tests that save under the same name
    // don't write over each other.
    ScratchFolder shots;

    // At `scale` window pixels per design pixel.
    explicit GameShot(float scale = 1.0f) : LookScene(scale) {}

    // Draws the world as it stands, without moving time on, so whatever a picture should show must
    // have been stepped in before the call. The pixels come back by value, so an earlier picture
    // stays as it was and can be compared with a later one.
    std::vector<uint32_t> Shoot(const char* name) {
        renderer->Draw(*world);
        EXPECT_TRUE(canvas.SavePng(shots / name));
        // With MM_SCREENSHOT_DIR set, a second copy goes there under the same name, for looking at
        // after the run. Its result is not checked: a folder that can't be written loses the copy
        // but doesn't fail the test, unlike the save above.
        if (const char* keep = std::getenv("MM_SCREENSHOT_DIR"))
            canvas.SavePng(std::filesystem::path(keep) / name);
        return canvas.Pixels();
    }
    // The balance the player reads is the ledger's.
    void ExpectBalanceShown() const {
        // Reads the ledger and the label at the same moment and puts the number through the same
        // formatter, so the texts must match to the letter. Call it after the frame that should
        // have refreshed the label.
        const double balance = game::GameHandler::instance->CurrentBalance();
        EXPECT_EQ(game::GameUI::instance->BalanceText()->text(), game::MoneyFormat::Default(balance));
    }
    // True at the first pixel that differs within the box of the object at `path`; what changed
    // elsewhere on the screen doesn't count. Rows are taken to be kDesignWidth long, so both
    // pictures must come from a shot at scale 1. The object must exist.
    bool Differs(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                 std::string_view path) const {
        // The box is where the object lies now, not where it lay when the pictures were taken, so
        // compare before it moves.
        const PixelRect r = renderer->viewport().ToPixels(Find(path)->transform.WorldRect());
        // Cut to the picture's edges, so an object partly outside can't index past the pixels.
        // With r.y = -10 and r.h = 50 the rows 0 to 39 are compared; a box wholly outside compares
        // nothing and gives false.
        for (int y = std::max(0, r.y); y < std::min(kDesignHeight, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(kDesignWidth, r.x + r.w); ++x)
                if (a[static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x)] !=
                    b[static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x)])
                    return true;
        return false;
    }
};

// Ends with a slash: the child's path is appended as it is.
constexpr const char* kFirst = "GameUI/BusinessColumn/Content/Business1/";
constexpr const char* kBalance = "GameUI/TopBar/CashHolder/CurrentBalanceText";

// Each step checks the model first and the picture after it, so a failure tells a wrong game state
// from a right one drawn wrongly. The steps build on one another: nothing can be collected before
// the purchase, and the manager's work is seen by leaving the game alone at the end.
TEST(GamePlayScreenshots, ANewPlayerBuysCollectsHiresAndOpensADialog) {
    GameShot shot;
    ASSERT_TRUE(shot.canvas.ok());
    ASSERT_TRUE(shot.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    game::PersistData* persist = game::PersistData::instance;
    ASSERT_NE(persist, nullptr);
    // The model behind the row that kFirst names; the checks below read its state directly instead
    // of trusting the labels.
    game::BusinessHandler* first = persist->BusinessesHandlers[0].Get();

    const auto newGame = shot.Shoot("1_new_game.png");
    shot.ExpectBalanceShown();

    shot.Click(std::string(kFirst) + "PurchasePanel/BuyBusinessButton");
    ASSERT_EQ(first->BusinessInfo->BusinessCount, 1);
    const auto bought = shot.Shoot("2_bought.png");
    shot.ExpectBalanceShown();
    EXPECT_TRUE(shot.Differs(newGame, bought, kBalance)) << "the balance on screen changed";
    EXPECT_TRUE(shot.Differs(newGame, bought, std::string(kFirst) + "PurchasedPanel"));

    // No click starts the timer after the purchase, so waiting is enough. The extra tenth of a
    // second carries the game past the end of the run, however the time falls into frames.
    shot.Seconds(first->BusinessInfo->TimerInSeconds + 0.1);
    ASSERT_TRUE(first->BusinessInfo->CollectProfit);
    // Taken after the profit is ready and before the click, so the balance can differ from the
    // next picture only by what collecting does.
    const auto ready = shot.Shoot("3_ready_to_collect.png");
    shot.Click(std::string(kFirst) + "PurchasedPanel/BigPanel/ProgressBar/CollectButton");
    EXPECT_FALSE(first->BusinessInfo->CollectProfit);
    const auto collected = shot.Shoot("4_collected.png");
    shot.ExpectBalanceShown();
    EXPECT_TRUE(shot.Differs(ready, collected, kBalance));

    // Collect by hand until the manager's hire is affordable (the first one is free), then hire.
    shot.Click("GameUI/BottomBar/ManagersButton");
    const auto managers = shot.Shoot("5_managers.png");
    // The dialog and the overlay behind it are separate objects, so both are checked.
    EXPECT_TRUE(shot.Find("GameUI/DialogPanels/ManagerPanel")->activeSelf());
    EXPECT_TRUE(shot.Find("GameUI/DialogPanels/OverlayImage")->activeSelf());
    shot.Click("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    EXPECT_TRUE(first->Manager()->ManagerUnlocked);
    const auto hired = shot.Shoot("6_hired.png");
    EXPECT_TRUE(shot.Differs(managers, hired,
                             "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1"));

    shot.Click("GameUI/DialogPanels/ManagerPanel/CloseButton");
    EXPECT_FALSE(shot.Find("GameUI/DialogPanels/ManagerPanel")->activeSelf());
    // No collect button is clicked in this time, so what the balance gains now comes from the
    // manager.
    shot.Seconds(5.0);  // the manager collects by itself
    const auto closed = shot.Shoot("7_dialog_closed_manager_working.png");
    shot.ExpectBalanceShown();
    EXPECT_TRUE(shot.Differs(hired, closed, kBalance));
}

// Follows the order an application goes through: pause and loss of focus, a jump of the wall clock
// with no frames in between, then resume and focus. The manager is hired first, so that the
// business earns with nobody there to collect.
TEST(GamePlayScreenshots, MinimizedForTwoMinutesTheWelcomeBackShowsTheEarnings) {
    {
        GameShot shot;
        game::DateTime& now = shot.now;
        game::PersistData* persist = game::PersistData::instance;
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
        // Read after the pause, so profit collected before the window was minimized can't pass for
        // offline earnings in the check below.
        const double before = game::GameHandler::instance->CurrentBalance();
        // Only the game's date moves: 120 times the ticks of one second, with the UTC offset kept
        // so that the jump is not mistaken for a change of time zone. No frame runs meanwhile, so
        // the earnings have to be worked out from the two dates. The dialog then reads "02:00".
        now = game::DateTime::FromUtcTicks(now.UtcTicks() + 120 * game::DateTime::TicksPerSecond,
                                           now.OffsetMinutes);
        shot.world->SendApplicationPause(false);
        shot.world->SendApplicationFocus(true);
        shot.world->Step(1.0 / 60.0);
        shot.Shoot("8_welcome_back.png");
        EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::WelcomeBackPanel);
        auto* welcome =
            game::GameUI::instance->Dialog<game::WelcomeBackDialog>(game::State::WelcomeBackPanel);
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->OfflineTimetext->text(), "02:00");
        // The balance has grown although no button of the dialog has been clicked: the dialog
        // reports the earnings, it doesn't wait to pay them.
        EXPECT_GT(game::GameHandler::instance->CurrentBalance(), before) << "already credited";
        EXPECT_EQ(welcome->OfflineEarningText->text(),
                  game::MoneyFormat::Default(welcome->tempOfflineEarningValue));
        shot.ExpectBalanceShown();
    }
}

constexpr const char* kSecond = "GameUI/BusinessColumn/Content/Business2/";
constexpr const char* kManagerDetail = "GameUI/DialogPanels/ManagerDetailDialog/Card/Content/";

class MoneyLabels : public ::testing::TestWithParam<float> {};

// Every label that shows money, with the longest text it can get, fits its box at a size the
// player can read: the price of the next store, the unlock prices, the profits, the balance,
// the managers' and the upgrades' prices.
TEST_P(MoneyLabels, FitTheirBoxesWithTheLongestScaleWord) {
    // Window pixels per design pixel. Boxes come in design units and drawn texts in window pixels,
    // so the checks below bring the boxes to pixels with it.
    const float scale = GetParam();
    GameShot shot(scale);
    ASSERT_TRUE(shot.canvas.ok());
    ASSERT_TRUE(shot.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    const std::string money = testing::LongestMoney();
    // Guards the test itself: were the sample to lose its longest scale word, the boxes would be
    // measured with a shorter text and pass without proving anything.
    ASSERT_NE(money.find("quattuorquinquagintillion"), std::string::npos) << money;
    // The first business is bought so that its PurchasedPanel is in use; the second stays
    // unbought, for the labels of its price and its unlock.
    shot.Click(std::string(kFirst) + "PurchasePanel/BuyBusinessButton");

    // Paths with the longest text each can get. Most take the bare amount; the income per second
    // carries its "/Sec" and the manager's button its own wording, which are longer than the
    // amount alone or differ from it. A new label that shows money belongs in this list.
    const std::vector<std::pair<std::string, std::string>> labels = {
        {kBalance, money},
        {"GameUI/TopBar/BalancePerSecondText", money + "/Sec"},
        {std::string(kFirst) + "PurchasedPanel/BigPanel/BuyButton/BuyButtonText", money},
        {std::string(kFirst) + "PurchasedPanel/BigPanel/StoreProfitText", money},
        {std::string(kFirst) + "PurchasedPanel/BigPanel/ProgressBar/NextProfitText", money},
        {std::string(kSecond) + "PurchasePanel/BuyBusinessButton/StoreCostText", money},
        {std::string(kSecond) + "PurchasePanel/UnlockBusinessButton/CostText", money},
        {std::string(kManagerDetail) + "Hire/Price/Text", money},
        {std::string(kManagerDetail) + "Level1/Price/Text", money},
        {std::string(kManagerDetail) + "Level2/Price/Text", money},
        {std::string(kManagerDetail) + "Level3/Price/Text", money},
        {"GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View/Text",
         testing::LongestManagerButton()},
        {"GameUI/DialogPanels/UpgradePanel/Content/UpgradeList/Content/Upgrade1/BuyButton/Text", money},
    };
    // The smallest text size allowed, brought to pixels by the cache's own function, so it is
    // comparable with the pixelSize the cache reports at the same scale.
    const int readable = TextCache::PixelSize(scene::ui::kMinTextSize, scale);
    for (const auto& [path, text] : labels) {
        engine::GameObject* o = shot.Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* label = o->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << path;
        label->SetText(text);
        const engine::Rect r = o->transform.WorldRect();
        // The box in window pixels: one of 200 by 40 design units is 100 by 20 at scale 0.5.
        const engine::Vec2 box{r.w * scale, r.h * scale};
        // Asks the text cache directly instead of drawing the scene, so the labels of dialogs that
        // are still closed are measured too.
        const TextTexture& drawn = shot.renderer->texts().Get(*label, scale, box);
        EXPECT_TRUE(drawn.fits) << path << ": " << text;
        EXPECT_GE(drawn.pixelSize, readable) << path;
        // The width is rounded up to a whole pixel and given one more, so a box 100.4 wide allows
        // 102. The height below gets four more, so one 30 high allows 34.
        EXPECT_LE(drawn.width, static_cast<int>(std::ceil(box.x)) + 1) << path << ": " << text;
        EXPECT_LE(drawn.height, static_cast<int>(std::ceil(box.y)) + 4) << path << ": " << text;
    }
    // To look at: the panels, the upgrades list and a manager's dialog with the longest prices
    // (written again once a dialog has opened and refreshed its own).
    auto shoot = [&](const std::string& name) {
        // Sets all the texts again before each picture, and no frame is stepped between this and
        // the drawing, so the game can't put its real prices back in between.
        for (const auto& [path, text] : labels) shot.Find(path)->GetComponent<engine::Text>()->SetText(text);
        shot.Shoot((name + (scale < 1.0f ? "_half.png" : "_full.png")).c_str());
    };
    shoot("money_main");
    shot.Find("GameUI/DialogPanels/UpgradePanel")->SetActive(true);
    shoot("money_upgrades");
    // Closed before the next panel opens, so the two don't lie over each other in the picture. The
    // manager panel below stays open, since the detail dialog is shown on top of it.
    shot.Find("GameUI/DialogPanels/UpgradePanel")->SetActive(false);
    shot.Find("GameUI/DialogPanels/ManagerPanel")->SetActive(true);
    shoot("money_managers");
    shot.Find("GameUI/DialogPanels/ManagerDetailDialog")->SetActive(true);
    shoot("money_manager_detail");
}

// The names tell the two scales apart; gtest needs them unique and made of letters, digits or
// underscores, so the number itself, with its point, won't do.
INSTANTIATE_TEST_SUITE_P(WindowScales, MoneyLabels, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param < 1.0f ? "Half" : "Full"; });

struct AwardFlyInCase {
    float scale;
    game::RewardType reward;
    // The object under GameUI/TopBar that the reward flies to. It must belong to `reward`, or the
    // test watches a counter that nothing lands on.
    const char* counter;
};

class AwardFlyIn : public ::testing::TestWithParam<AwardFlyInCase> {};

// A collected award flies its reward over the dialog to its counter, which is seen over the
// overlay, as bright as with no dialog open.
TEST_P(AwardFlyIn, IsSeenOverTheDialogLandingOnItsCounter) {
    // Follows one pixel of the counter through four pictures: main screen, dialog open, reward in
    // flight, effect over. It has to be the same colour in the first and third and another in the
    // second and fourth.
    const AwardFlyInCase& c = GetParam();
    GameShot shot(c.scale);
    ASSERT_TRUE(shot.canvas.ok());
    const std::string suffix = std::string(c.reward == game::RewardType::Gems ? "_gems" : "_cash") +
                               (c.scale < 1.0f ? "_half.png" : "_full.png");
    // A point of the counter's own colour, beside its icon and its number.
    const engine::Rect holder = shot.Find(std::string("GameUI/TopBar/") + c.counter)->transform.WorldRect();
    // Eight design units in from the right edge, at half height. A holder at x 100, y 20, 200 wide
    // and 40 high gives the point (292, 40), which the viewport turns into a window pixel for the
    // scale in use.
    const PixelRect at = shot.renderer->viewport().ToPixels(
        {holder.x + holder.w - 8.0f, holder.y + holder.h * 0.5f, 1.0f, 1.0f});
    // Rows are as long as the canvas is wide, not kDesignWidth, since the canvas changes with the
    // scale.
    const auto pixel = [&](const std::vector<uint32_t>& p) {
        return p[static_cast<size_t>(at.y) * static_cast<size_t>(shot.canvas.width()) +
                 static_cast<size_t>(at.x)];
    };
    const uint32_t bright = pixel(shot.Shoot(("award_0_main" + suffix).c_str()));

    auto* handler = game::PersistData::instance->AchievementHandler[0].Get();
    game::AchievementModel& a = *handler->AchievmentInfo;
    // Turns the first achievement into one that a single tap fulfils: a quantity of 1 against the
    // counter set to 1 below. The check is then called by hand, so no real tap is needed, and all
    // this happens before the dialog opens.
    a.Type = game::AchievmentType::TapRewardsUnlocked;
    a.Quantity = 1;
    a.RType = c.reward;
    a.CashReward = 50;
    engine::PlayerPrefs::SetInt(game::GameConstants::tapCounterForReward, 1);
    game::AchievementUI::CheckTapAchievements();
    shot.Click("GameUI/BottomBar/AchievementsButton");
    const uint32_t dimmed = pixel(shot.Shoot(("award_1_dialog" + suffix).c_str()));
    EXPECT_NE(dimmed, bright) << "the dialog's overlay or card lies over the counter";

    auto* row = handler->GetComponent<game::AchievementUI>();
    engine::GameObject* collect = row->_collect->gameObject();
    // The path is put together from the names the row and its button really have, so the test
    // doesn't depend on how the list names its rows.
    shot.Click(std::string("GameUI/DialogPanels/AchievementsPanel/Content/AchievementList/Content/") +
               handler->gameObject()->name() + "/" + collect->name());
    ASSERT_TRUE(handler->AchievmentInfo->IsCollected);
    // Long enough for the reward to be under way and short enough that it is still flying. The 2.5
    // seconds further down see the effect out; the dialog is still open then, so the counter is
    // covered again.
    shot.Seconds(0.4);
    const uint32_t flying = pixel(shot.Shoot(("award_2_flying" + suffix).c_str()));
    // An exact match of colour: a counter that was still partly dimmed would fail.
    EXPECT_EQ(flying, bright) << "the counter is seen while the reward flies to it";
    shot.Seconds(2.5);
    EXPECT_NE(pixel(shot.Shoot(("award_3_landed" + suffix).c_str())), bright) << "and goes with the effect";
}

// Both rewards at both scales, each paired with its own counter.
INSTANTIATE_TEST_SUITE_P(WindowScalesAndRewards, AwardFlyIn,
                         ::testing::Values(AwardFlyInCase{1.0f, game::RewardType::Gems, "GemsHolder"},
                                           AwardFlyInCase{0.5f, game::RewardType::Gems, "GemsHolder"},
                                           AwardFlyInCase{1.0f, game::RewardType::Cash, "CashHolder"},
                                           AwardFlyInCase{0.5f, game::RewardType::Cash, "CashHolder"}),
                         [](const auto& info) {
                             // Reward first, then scale: cash at 0.5 becomes "CashHalf".
                             return std::string(info.param.reward == game::RewardType::Gems ? "Gems"
                                                                                            : "Cash") +
                                    (info.param.scale < 1.0f ? "Half" : "Full");
                         });

// The desktop's own ad service and test store, as the app sets them, for the scene made next.
struct DesktopServices {
    // Where the test store keeps its files. Declared before the scope, so it is destroyed after
    // it.
    ScratchFolder receipts;
    // A member, so it is in place before the constructor's body sets the services, and they are
    // set within it.
    engine::ServiceScope scope;
    DesktopServices() {
        engine::Services::Set<platform::AdService>(std::make_shared<platform::DesktopAdService>());
        engine::Services::Set<platform::PurchaseService>(
            std::make_shared<platform::DesktopTestStore>(receipts.Path()));
    }
};

// The look tests' scene over those services, moved on frame by frame as the front-end does it.
struct PlayedShot : DesktopServices, GameShot {
    // DesktopServices is the first base, so its services are set before GameShot builds the scene
    // that looks them up, and it is destroyed after the scene. Swapping the bases would make the
    // scene start without them.
    explicit PlayedShot(float scale) : GameShot(scale) {
        // What the test store sells: the designer data's products at their prices, handed over
        // before its start is answered on the next main-thread turn.
        platform::StoreCatalogue catalogue;
        // Read from the scene's own purchases object, which is why this runs in the body, when the
        // scene already exists. Each SKU's ID serves both as the product's id and as its id in the
        // store.
        for (const game::SKU& sku : game::InAppPurchases::instance->SKUS) {
            platform::Product p;
            p.definition = {sku.ID, sku.ID, sku.productType};
            p.metadata = {sku.price, sku.localizedPriceString, sku.isoCurrencyCode, {}};
            p.availableToPurchase = true;
            catalogue.products.push_back(std::move(p));
        }
        // A catalogue that is already set is kept, and the one built here is dropped.
        if (!engine::Services::Get<platform::StoreCatalogue>())
            engine::Services::Set<platform::StoreCatalogue>(
                std::make_shared<platform::StoreCatalogue>(std::move(catalogue)));
    }
    // Moves on in steps of a sixtieth, so 0.5 seconds is about 30 frames; zero gives none. It goes
    // through StepFrame, the front-end's step, not through the world's alone.
    void Frames(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) StepFrame(*world, 1.0 / 60.0);
    }
    // A click followed by about six frames, so that what it opened or closed is settled before the
    // next check or press.
    void Press(std::string_view path) {
        Click(path);
        Frames(0.1);
    }
    // False both for an object that doesn't exist and for one hidden by itself or by a parent, so
    // it can be asked about the ad or the payment sheet before there is one.
    bool Shown(std::string_view path) const {
        const engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
};

class PlayedWithTheDesktopServices : public ::testing::TestWithParam<float> {};

// A new player's first minutes with the store: the free cash for a video watched to its end
// and celebrated, a gem pack bought on the test store's sheet, then a quit through the back key,
// the exit ad over the exit dialog, skipped, and the game saved as it quits.
TEST_P(PlayedWithTheDesktopServices, AVideoAPurchaseAndAQuitThroughTheBackKey) {
    const float scale = GetParam();
    const std::string suffix = scale < 1.0f ? "_half.png" : "_full.png";
    PlayedShot shot(scale);
    ASSERT_TRUE(shot.canvas.ok());
    // The products' prices are answered on a later turn of the main thread, so frames must run
    // before the store is opened. The balance and gems below are read after that, as the starting
    // point for the sums.
    shot.Frames(3.0);  // the services start and the prices come
    auto* ledger = game::GameHandler::instance.Get();
    const double cash = ledger->CurrentBalance();
    const int gems = ledger->TotalGems();
    const std::string store = "GameUI/DialogPanels/PurchasingPanel/Content/";

    shot.Press("GameUI/BottomBar/StoreButton");
    shot.Press(store + "CashTab");
    shot.Press(store + "CashPanel/FreeCashRow/BuyButton");
    ASSERT_TRUE(shot.Shown("AdBreak")) << "the free cash's video";
    shot.Frames(2.0);
    shot.Shoot(("played_1_video" + suffix).c_str());
    // With the two seconds before it, this makes 7.5, enough for the video, its closing message
    // and the payout. Shortening either wait would find the ad still on screen.
    shot.Frames(5.5);  // to its end, "Reward earned", and the payout a second later
    ASSERT_FALSE(shot.Shown("AdBreak"));
    ASSERT_TRUE(shot.Shown("CongratulationDialog"));
    // No business has been bought in this test, so nothing else earns and the sum can be exact.
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), cash + 40000.0);
    shot.Frames(0.5);
    shot.Shoot(("played_2_congratulation" + suffix).c_str());
    shot.Press("CongratulationDialog/Card/Content/OkButton");

    shot.Press("GameUI/BottomBar/StoreButton");
    shot.Press(store + "GemsTab");
    // A price still reading "..." means that the catalogue's prices have not reached the label.
    EXPECT_NE(shot.Find(store + "GemsPanel/GemPack1/BuyButton/Text")->GetComponent<engine::Text>()->text(),
              "...")
        << "the test store's price";
    shot.Press(store + "GemsPanel/GemPack1/BuyButton");
    ASSERT_TRUE(shot.Shown("PaymentSheet"));
    shot.Shoot(("played_3_payment_sheet" + suffix).c_str());
    shot.Press("PaymentSheet/Card/Content/ConfirmButton");
    shot.Frames(1.5);
    EXPECT_EQ(ledger->TotalGems(), gems + 50);
    EXPECT_FALSE(shot.Shown("PaymentSheet"));
    // Each Escape closes the topmost dialog. The loop stops as soon as none is open, because one
    // more would already ask to quit. The limit of five keeps a dialog that refuses to close from
    // hanging the test; the check below reports it instead.
    for (int i = 0; i < 5 && game::GameUI::instance->TopOpen(); ++i) {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        shot.Frames(0.1);
    }
    ASSERT_EQ(game::GameUI::instance->TopOpen(), nullptr);

    engine::Input::KeyDown(engine::KeyCode::Escape);  // on the main screen
    shot.Frames(0.5);
    ASSERT_TRUE(shot.Shown("ExitDialog"));
    ASSERT_TRUE(shot.Shown("AdBreak")) << "the exit ad, over the exit dialog";
    shot.Shoot(("played_4_exit_ad" + suffix).c_str());
    shot.Frames(3.0);
    // Skipping takes away the ad alone: the exit dialog under it must still be there, as the
    // player has not yet said whether to quit.
    shot.Press("AdBreak/SkipButton");
    ASSERT_TRUE(shot.Shown("ExitDialog"));
    shot.Shoot(("played_5_exit_dialog" + suffix).c_str());
    shot.Press("ExitDialog/Card/Content/QuitButton");
    // Quitting is a request noted on the world, so the test can check it and go on to its end.
    EXPECT_TRUE(shot.world->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(WindowScales, PlayedWithTheDesktopServices, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param < 1.0f ? "Half" : "Full"; });

// ---- the timed offers ----

class OfferVideos : public ::testing::TestWithParam<float> {};

// A new player closes a dialog, and the offer buttons slide in: a video for gems, then one for
// a boost, each chosen with the mouse on its button, watched through the pop-up and paid.
TEST_P(OfferVideos, ANewPlayerWatchesForGemsThenForABoost) {
    const float scale = GetParam();
    const std::string suffix = scale < 1.0f ? "_half.png" : "_full.png";
    // Declared before the shot, so the scripted ads are in place when the scene starts and are
    // still there when it is destroyed.
    engine::ServiceScope services;
    auto ads = std::make_shared<platform::ScriptedAdService>();
    ads->SetRewardedVideoAvailable(4, true);
    engine::Services::Set<platform::AdService>(ads);
    GameShot shot(scale);
    ASSERT_TRUE(shot.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    // The part both offers share: wait for the pop-up, take its picture, press Watch, and let the
    // script end the video at once. The wait at the end gives the payout time to arrive, so the
    // callers can check it right away.
    const auto watch = [&](const char* name) {
        shot.Seconds(1.0);
        shot.Shoot((std::string(name) + suffix).c_str());
        shot.Click("GameUI/DialogPanels/AdsPopup/Content/WatchButton");
        ads->CompleteRewardedVideo();
        shot.Seconds(1.2);
    };

    shot.Click(std::string(kFirst) + "PurchasePanel/BuyBusinessButton");
    // Any dialog would do: it is opened only to be closed again, which is what brings the offers
    // on.
    shot.Click("GameUI/BottomBar/TravelButton");
    shot.Click("GameUI/DialogPanels/TravelPanel/CloseButton");
    shot.Seconds(50.5);
    shot.Shoot(("offers_1_out" + suffix).c_str());
    const int32_t gems = game::GameHandler::instance->TotalGems();
    // The amount is read from the ads manager rather than written here. If it is 5, the button
    // must read "Get 5 Gems" and the total must rise by 5.
    const int32_t drawn = game::AdsManager::Instance->_gemsOnVideo;
    EXPECT_EQ(shot.Find("GameUI/OfferButtons/GemButton/LabelPill/Text")->GetComponent<engine::Text>()->text(),
              "Get " + std::to_string(drawn) + " Gems");
    shot.Click("GameUI/OfferButtons/GemButton");
    watch("offers_2_gems_popup");
    EXPECT_EQ(game::GameHandler::instance->TotalGems(), gems + drawn);
    shot.Shoot(("offers_3_gems_paid" + suffix).c_str());
    // The congratulation is closed first, so the next click goes to the main screen's offer
    // button.
    shot.Click("CongratulationDialog/Card/CloseButton");

    shot.Click("GameUI/OfferButtons/ProfitButtonL");
    watch("offers_4_boost_popup");
    game::TimedOffers* offers = game::GameUI::instance->Offers();
    EXPECT_TRUE(offers->_isGettingAdsProfit);
    // Both sides are brought to float, so the multiplier in force and the one offered are compared
    // in the same type and can be held to be equal.
    EXPECT_EQ(static_cast<float>(game::AdsManager::OverAllProfitMultiplier),
              static_cast<float>(game::AdsManager::Instance->_profitMultiplier));
    shot.Seconds(1.0);
    shot.Shoot(("offers_5_boost_running" + suffix).c_str());
    // Asked of the hierarchy, not of the object alone: a picture under a hidden parent would not
    // be seen.
    EXPECT_TRUE(shot.Find("GameUI/OfferButtons/ProfitImage")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(WindowScales, OfferVideos, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return std::string(info.param < 1.0f ? "Half" : "Full"); });

}  // namespace
}  // namespace app
