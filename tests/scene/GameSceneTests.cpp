/*
 * Plays the game scene much as a player does and checks both the records behind it and what the
 * screen shows. Most tests find an object by its path in the scene tree, tap it, let time pass
 * with Seconds or a single world step, and then read the ledger, the business and manager records,
 * or the text and sprite of a control. The ledger, the records and the screen state are reached
 * through global instances, so a test that closes and reopens the scene has to fetch them again.
 * Others walk the whole tree or a table of paths, to hold a rule for every label, button or fixed
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/DateTime.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/ELLocaleManager.h"
#include "game/locale/Localised.h"
#include "game/screen/GameUI.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"
#include "scene/UiKit.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

using GameSceneFixture = scene::testing::GameSceneTest;

// The trailing slash lets a panel name be appended directly. Panel names count from 1 while
// Business(i) counts from 0, so "Business1/" under this prefix belongs to Business(0).
constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";

// One run through the opening of a game, where each stage needs the one before: the store bought
// starts the cycle, the finished cycle gives something to collect, and the hired manager then
// earns without a tap. Balance checks go in pairs, the ledger's number and the label's text, so a
// label that stops following the ledger fails too.
TEST_F(GameSceneFixture, ANewGameBuysCollectsHiresAndOpensDialogs) {
    ASSERT_NE(GameHandler::instance, nullptr);
    ASSERT_EQ(PersistData::instance->BusinessesHandlers.size(), 16u);
    ASSERT_EQ(PersistData::instance->ManagersHandler.size(), 16u);
    GameHandler& ledger = *GameHandler::instance;
    EXPECT_DOUBLE_EQ(ledger.CurrentBalance(), 5.0);
    EXPECT_EQ(ledger.TotalGems(), 40);
    EXPECT_EQ(BalanceText(), MoneyFormat::Default(5.0));

    // Buy the first business.
    const std::string first = std::string(kColumn) + "Business1/";
    // Read before the tap, as the cost asked for is that of the next store and the purchase
    // changes which store that is. The check below expects exactly 5.0 less this price.
    const double price = Business(0)->NextStoreCost();
    Tap(first + "PurchasePanel/BuyBusinessButton");
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 1);
    EXPECT_DOUBLE_EQ(ledger.CurrentBalance(), 5.0 - price);
    EXPECT_EQ(BalanceText(), MoneyFormat::Default(ledger.CurrentBalance()));

    // Let the cycle end and collect it.
    Seconds(Business(0)->BusinessInfo->TimerInSeconds + 0.1);
    // An ASSERT, because without a profit waiting the tap on the collect button would prove
    // nothing. The wait above runs 0.1 seconds past the cycle so that rounding in the steps cannot
    // leave it just short.
    ASSERT_TRUE(Business(0)->BusinessInfo->CollectProfit);
    const double before = ledger.CurrentBalance();
    Tap(first + "PurchasedPanel/BigPanel/ProgressBar/CollectButton");
    EXPECT_GT(ledger.CurrentBalance(), before);
    EXPECT_FALSE(Business(0)->BusinessInfo->CollectProfit);

    // Hire its manager from the managers dialog (the first hire costs nothing by default).
    Tap("GameUI/BottomBar/ManagersButton");
    EXPECT_EQ(GameUI::instance->CurrentState(), State::ManagerPanel);
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    EXPECT_TRUE(Business(0)->Manager()->ManagerUnlocked);
    Tap("GameUI/DialogPanels/ManagerPanel/CloseButton");
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main);
    EXPECT_FALSE(Find("GameUI/DialogPanels/OverlayImage")->activeSelf());

    // The manager collects by itself from now on.
    const double managed = ledger.CurrentBalance();
    // No control is tapped during these ten seconds, so a higher balance can only come from the
    // business running under its manager.
    Seconds(10.0);
    EXPECT_GT(ledger.CurrentBalance(), managed);
    EXPECT_EQ(BalanceText(), MoneyFormat::Default(ledger.CurrentBalance()));

    // Every bottom-bar dialog opens and closes.
    for (const char* button : {"UpgradesButton", "TravelButton", "AchievementsButton", "StoreButton"}) {
        // The state is compared with Main rather than with a state per button, so the check is
        // that something opened. DialogClose then has to run before the next round, or that round
        // would find a dialog already open and pass without its own button working.
        Tap(std::string("GameUI/BottomBar/") + button);
        EXPECT_NE(GameUI::instance->CurrentState(), State::Main) << button;
        GameUI::instance->DialogClose();
        world->Step(1.0 / 60.0);
    }
}

// Checks the handles twice: first that each is the very object found at its path, by pointer, then
// that the game can be played through them without any path.
TEST_F(GameSceneFixture, TheSceneHandsOutTheLiveControlsOfTheFirstBusinesses) {
    ASSERT_TRUE(controls);
    ASSERT_EQ(controls->businesses.size(), 16u);
    // Gives null both for a path that leads nowhere and for an object without a Button, so a
    // renamed object shows up as a failed comparison instead of a crash.
    auto button = [this](const std::string& path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    };
    // The size check covers all 16 entries, but only the first two panels are compared control by
    // control. The index is 0-based and the panel name adds 1: entry 1 is compared with
    // "Business2/".
    for (size_t i : {0u, 1u}) {
        const scene::BusinessPanelControls& c = controls->businesses[i];
        const std::string panel = std::string(kColumn) + "Business" + std::to_string(i + 1) + "/";
        SCOPED_TRACE(panel);
        EXPECT_EQ(c.business, Business(i));
        EXPECT_EQ(c.buy, button(panel + "PurchasePanel/BuyBusinessButton"));
        EXPECT_EQ(c.unlockOffer, button(panel + "PurchasePanel/UnlockBusinessButton"));
        EXPECT_EQ(c.upgrade, button(panel + "PurchasedPanel/BigPanel/BuyButton"));
        EXPECT_EQ(c.collect, button(panel + "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
        EXPECT_EQ(c.collectOnBuilding, button(panel + "PurchasedPanel/BigPanel/Picture"));
        EXPECT_EQ(c.manager, button(panel + "PurchasedPanel/BigPanel/Picture/ManagerIcon"));
    }
    EXPECT_EQ(controls->managersButton, button("GameUI/BottomBar/ManagersButton"));
    EXPECT_EQ(controls->upgradesButton, button("GameUI/BottomBar/UpgradesButton"));
    // Compared as an object and not through the button helper, because this handle is the
    // GameObject itself.
    EXPECT_EQ(controls->moneyTree, Find("GameUI/MoneyTree"));

    // Played through the handles alone: buy, collect, one more store, the manager.
    const scene::BusinessPanelControls& first = controls->businesses[0];
    Tap(first.buy->gameObject());
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 1);
    Seconds(Business(0)->BusinessInfo->TimerInSeconds + 0.1);
    const double before = GameHandler::instance->CurrentBalance();
    Tap(first.collect->gameObject());
    EXPECT_GT(GameHandler::instance->CurrentBalance(), before);
    // Sets the balance outright so that the second store can be paid for, whatever the first cycle
    // happened to earn.
    GameHandler::instance->SetBalance(1000.0);
    Tap(first.upgrade->gameObject());
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 2);
    Tap(first.manager->gameObject());
    EXPECT_EQ(GameUI::instance->CurrentState(), State::ManagerPanel);
}

// The order matters: the business needs its manager and a running cycle before the game closes,
// because the test expects the managed business to be paid for the time away.
TEST_F(GameSceneFixture, TheGameSurvivesARestartAndPaysTheTimeAway) {
    GameHandler& ledger = *GameHandler::instance;
    Tap(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton");
    Tap("GameUI/BottomBar/ManagersButton");
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    GameUI::instance->DialogClose();
    Seconds(0.5);  // the cycle is running when the game closes
    // Kept as a plain number, since it must outlive Close. After Open the ledger is fetched again
    // as `again`, and the old reference is not touched.
    const double saved = ledger.CurrentBalance();
    Close();

    // Moves the clock while the game is closed: 600 seconds times the ticks in a second is ten
    // minutes, which the dialog must show as "10:00". The UTC offset stays the same, so only time
    // passes and the time zone does not change.
    now = DateTime::FromUtcTicks(now.UtcTicks() + 600 * DateTime::TicksPerSecond, now.OffsetMinutes);
    Open();
    GameHandler& again = *GameHandler::instance;
    EXPECT_GT(again.CurrentBalance(), saved) << "ten minutes of the managed business are paid";
    EXPECT_EQ(GameUI::instance->CurrentState(), State::WelcomeBackPanel);
    EXPECT_EQ(GameUI::instance->Dialog<WelcomeBackDialog>(State::WelcomeBackPanel)->OfflineTimetext->text(),
              "10:00");
    EXPECT_TRUE(Find("GameUI/DialogPanels/WelcomeBackPanel")->activeSelf());
}

// Follows a detail card that is open when another dialog takes the screen. It must be hidden when
// the managers are opened again, and opening it afresh must give it price buttons that work, which
// the hire at the end proves.
TEST_F(GameSceneFixture, AManagerDetailLeftOpenUnderAnotherDialogDoesNotComeBackWithDeadButtons) {
    // Written straight into the record, without a purchase, so the balance is not spent and no
    // panel is tapped.
    Business(0)->BusinessInfo->BusinessCount = 1;  // its manager is for hire
    Tap("GameUI/BottomBar/ManagersButton");
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/Picture");
    GameObject* detail = GameObject::FindByName("ManagerDetailDialog");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->activeInHierarchy());

    // Back from a pause, the welcome back takes the screen over; the player closes it and
    // opens the managers again.
    GameUI::instance->WelcomeBack(120, 50);
    // The dialog calls above and below are made directly, not by taps, and each is followed by one
    // frame so that the scene has run once in that state before the next change.
    world->Step(1.0 / 60.0);
    GameUI::instance->DialogClose();
    world->Step(1.0 / 60.0);
    Tap("GameUI/BottomBar/ManagersButton");
    EXPECT_FALSE(detail->activeInHierarchy())
        << "its price buttons lost their buyer when the rows were hidden";
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/Picture");
    ASSERT_TRUE(detail->activeInHierarchy());
    // The path is taken from the detail card itself, so the tap goes to the same object that was
    // checked for being active, not to another one with the same path.
    events.TapObject(detail->Find("Card/Content/Hire/Price"));
    EXPECT_TRUE(Business(0)->Manager()->ManagerUnlocked) << "the first hire is free";
}

// Follows one buy button through its three states: too expensive, affordable and bought. A balance
// of 5 is below the price of 35, 1000 is above it, and after the purchase the button must stay
// disabled although 965 would pay for it again.
TEST_F(GameSceneFixture, UpgradesAreOfferedAndBoughtOnce) {
    GameHandler& ledger = *GameHandler::instance;
    Tap("GameUI/BottomBar/UpgradesButton");
    const std::string row = "GameUI/DialogPanels/UpgradePanel/Content/UpgradeList/Content/Upgrade1/";
    auto* buy = Find(row + "BuyButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(buy->interactable()) << "5 does not pay for the first upgrade";
    // The price as the player reads it: no blank after an amount without a scale word.
    EXPECT_EQ(buy->gameObject()->Find("Text")->GetComponent<engine::Text>()->text(), "$ 35");
    EXPECT_EQ(buy->gameObject()->Find("Caption")->GetComponent<engine::Text>()->text(), "Upgrade");
    ledger.SetBalance(1000);
    // No world step lies between setting the balance and this check, so the button has to react to
    // the change of balance at once and not on the next frame.
    EXPECT_TRUE(buy->interactable());
    Tap(row + "BuyButton");
    EXPECT_TRUE(Business(0)->BusinessInfo->UpgradeUnlocked);
    // The upgrade multiplies the factor the business already has; starting from 1 it gives 3.
    EXPECT_DOUBLE_EQ(Business(0)->BusinessInfo->ProfitMultiplier, 3.0);
    EXPECT_EQ(buy->gameObject()->Find("Text")->GetComponent<engine::Text>()->text(), "Bought");
    EXPECT_FALSE(buy->interactable());
}

// Each upgrade row shows its business's picture, and the names of the list are drawn at one
// size: none shrinks to fit on its own.
TEST_F(GameSceneFixture, UpgradeRowsShowTheirBusinessesPictureAndNamesAtOneSize) {
    // Reads the designer's file a second time, apart from the scene, so the expected pictures do
    // not come from the objects under test.
    const auto design = game::LoadDesignerData(engine::Resources::Root() / "scene.json");
    ASSERT_TRUE(design.Ok());
    Tap("GameUI/BottomBar/UpgradesButton");
    GameObject* list = Find("GameUI/DialogPanels/UpgradePanel/Content/UpgradeList/Content");
    // Must hold before the loop, which uses the row's position as the index into the designer's
    // icons. With a row too many, at(i) would throw.
    ASSERT_EQ(list->childCount(), design.Data->Businesses.size());
    float size = 0.0f;
    for (size_t i = 0; i < list->childCount(); ++i) {
        GameObject* row = list->GetChild(i);
        GameObject* picture = row->Find("Picture");
        ASSERT_NE(picture, nullptr) << row->name();
        EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite, design.Data->BusinessIcons.at(i))
            << row->name();
        const auto* name = row->Find("Name")->GetComponent<engine::Text>();
        EXPECT_FALSE(name->bestFit()) << row->name();
        // The first row sets the size that every row is compared with, so the test does not fix a
        // particular number and a change of style for the whole list still passes.
        if (i == 0) size = name->fontSize();
        EXPECT_FLOAT_EQ(name->fontSize(), size) << row->name();
    }
}

TEST_F(GameSceneFixture, AManagersUpgradeShowsAtOnceInItsBusinessesProfit) {
    const std::string first = std::string(kColumn) + "Business1/";
    Tap(first + "PurchasePanel/BuyBusinessButton");
    Tap("GameUI/BottomBar/ManagersButton");
    // The same button does two jobs: the first tap hires the manager and the next one buys a
    // level. The taps below therefore depend on their order, and the balance is raised between
    // them to pay for the level.
    const std::string view = "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View";
    Tap(view);  // hire
    GameHandler::instance->SetBalance(1e6);
    Tap(view);  // level 1
    const ManagerModel& m = *Business(0)->Manager();
    // Stops here if the level was not bought, as the profit below would then be worked out with
    // the factor from before the upgrade and the comparison would say nothing.
    ASSERT_EQ(m.ManagerUpgradeLevel, 1);
    const BusinessModel& b = *Business(0)->BusinessInfo;
    // The profit is rebuilt from the records: base profit times stores, times the business's own
    // factor, times the manager's. It is compared as formatted text, so differences too small for
    // the format to show do not matter.
    const double profit =
        b.BaseProfit * b.BusinessCount * b.ProfitMultiplier * static_cast<double>(m.ProfitMultiplier);
    EXPECT_EQ(Find(first + "PurchasedPanel/BigPanel/StoreProfitText")->GetComponent<engine::Text>()->text(),
              MoneyFormat::Default(profit));
}

// The dialogs' fixed texts, by the language-file key each one shows.
struct KeyedText {
    const char* path;
    std::string_view key;
};
// Paths start either at GameUI or at a dialog found by its own name, such as MileStoneDialog. A
// new fixed text needs only a line here, as both language passes below go through the whole table.
constexpr KeyedText kKeyedTexts[] = {
    {"GameUI/DialogPanels/WelcomeBackPanel/Title", GameConstants::WELCOME_DIA_TITLE},
    {"GameUI/DialogPanels/WelcomeBackPanel/Content/GoneLine", GameConstants::WELCOME_DIA_GONE},
    {"GameUI/DialogPanels/WelcomeBackPanel/Content/EarnedLine", GameConstants::WELCOME_DIA_EARNED},
    {"GameUI/DialogPanels/WelcomeBackPanel/Content/DoubleLine", GameConstants::WELCOME_DIA_DOUBLE},
    {"GameUI/DialogPanels/WelcomeBackPanel/Content/DoubleButton/Text",
     GameConstants::WELCOME_DIA_BUTTONDOUBLE},
    {"GameUI/DialogPanels/ManagerPanel/Title", GameConstants::MANAGER_DIA_TITLE},
    {"GameUI/DialogPanels/TravelPanel/Title", GameConstants::TRAVEL_DIA_TITLE},
    {"GameUI/DialogPanels/PurchasingPanel/Title", GameConstants::STORE_DIA_TITLE},
    {"GameUI/DialogPanels/AchievementsPanel/Title", GameConstants::ACHIEVEMENTS_DIA_TITLE},
    {"GameUI/DialogPanels/AdsPopup/Title", GameConstants::POPUP_BONUSOFFER},
    {"GameUI/DialogPanels/SpecialOffers/Title", GameConstants::POPUP_SPECIALOFFER},
    {"GameUI/DialogPanels/SettingsPanel/Title", GameConstants::SETTINGS_DIA_TITLE},
    {"UnlockByGemsAndCashDialog/Card/Title", GameConstants::GemsAndCash_Offer},
    {"UnlockByGemsAndCashDialog/Card/Content/UnlockButton/Text", GameConstants::GemsAndCash_Offer_ButtonText},
    {"MileStoneDialog/Card/Title", GameConstants::POPUP_MILESTONE},
    {"MileStoneDialog/Card/Content/Text", GameConstants::POPUP_MILESTONETEXT},
    {"CongratulationDialog/Card/Title", GameConstants::CONGRATULATIONS_DIA_TITLE},
};

// Covers two ways a text gets its language: when the scene is built, for the first source, and by
// a change while it runs, for the second. The dialogs are not opened for it, so closed ones have
// to be right as well.
TEST_F(GameSceneFixture, DialogTextsAreReadByTheirKeysAndFollowAChangeOfLanguage) {
    // Returns a marker for an absent object or one without a Text, so a wrong path fails with its
    // name and the loop goes on to the rest of the table.
    auto textAt = [this](const char* path) -> std::string {
        GameObject* o = Find(path);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text() : "<missing>";
    };
    // A language that lacks one text: that text stays English.
    Close();
    // The scene is closed first, and the source is set before Open, so that the texts are read
    // from it while the scene is built. The scope is local to the test body and ends before the
    // fixture's TearDown.
    engine::ServiceScope services;
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> {
            // No value means the language lacks this text, which is how the English fallback is
            // reached. Every other key comes back with a prefix: a key "k" gives "fr:k", so the
            // label shows which key it asked for.
            if (key == GameConstants::WELCOME_DIA_DOUBLE) return std::nullopt;
            return "fr:" + std::string(key);
        });
    Open();
    for (const auto& t : kKeyedTexts) {
        const std::string expected = t.key == GameConstants::WELCOME_DIA_DOUBLE
                                         ? std::string("Watch a video to double it")
                                         : "fr:" + std::string(t.key);
        EXPECT_EQ(textAt(t.path), expected) << t.path;
    }

    // Another language: the fixed texts change at once.
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> { return "es:" + std::string(key); });
    // The new source alone is not enough: this call tells the open scene to read its texts again.
    // The source now answers every key, so the label that had stayed English must change as well.
    ELLocaleManager::sinstance_->ChangeLanguage();
    for (const auto& t : kKeyedTexts) EXPECT_EQ(textAt(t.path), "es:" + std::string(t.key)) << t.path;
}

TEST_F(GameSceneFixture, RefusedDesignerDataStartsNoServiceOfTheGame) {
    Close();
    // The stored preferences have to be empty, or a launch date left by the scene that the fixture
    // opened would still be found by the last check.
    engine::Services::Reset<engine::PreferenceStore>();  // a first run
    RemoteValues::ResetForTests();
    engine::Services::Set<platform::RemoteConfigService>(std::make_shared<platform::ScriptedRemoteConfig>());
    const auto previousRoot = engine::Resources::Root();
    std::filesystem::create_directories(folder / "no_data");
    // The folder was just created and holds no scene.json, so Open has no designer data to load.
    // The root is global, so it is put back straight after Open and before the first ASSERT, which
    // would leave the test early on failure.
    engine::Resources::SetRoot(folder / "no_data");
    Open();
    engine::Resources::SetRoot(previousRoot);
    ASSERT_NE(Find("Error"), nullptr) << "the player is told why there is no game";
    EXPECT_FALSE(RemoteValues::Instance().IsInitialized())
        << "no fetch and no first-launch date for a game not run";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Prefs::appLaunchDate.key));
}

TEST_F(GameSceneFixture, TheUpgradesListScrollsFromAnyPartOfARowAndADragNeverBuys) {
    // Enough money for the rows dragged here, so that an upgrade left unbought is due to the drag
    // and not to a price out of reach.
    GameHandler::instance->SetBalance(1e9);
    Tap("GameUI/BottomBar/UpgradesButton");
    const std::string list = "GameUI/DialogPanels/UpgradePanel/Content/UpgradeList";
    auto* scroll = Find(list)->GetComponent<engine::ScrollView>();
    // Worked out anew on every call, because each drag moves the rows. Row 5 starts 4 × 130 = 520
    // pixels below row 1, but four drags have lifted it by 400, so it is pressed only 120 pixels
    // lower.
    auto centre = [&](const std::string& of) {
        const engine::Rect r = Find(list + "/Content/" + of)->transform.WorldRect();
        return engine::Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    };
    // Each drag moves the list 100 pixels; each start lies a row (130 pixels) further down.
    for (const char* from : {"Upgrade1/Name", "Upgrade2/Description", "Upgrade3", "Upgrade4/BuyButton",
                             "Upgrade5/BuyButton/Text"}) {
        const float before = scroll->verticalNormalizedPosition();
        const engine::Vec2 at = centre(from);
        events.PointerDown(at);
        // Moves up in five steps of 20 pixels, to 100 above the start, where the pointer is then
        // released. An upward drag scrolls towards the end of the list, which lowers the
        // normalized position.
        for (int k = 1; k <= 5; ++k) events.PointerMove({at.x, at.y - 20.0f * static_cast<float>(k)});
        events.PointerUp({at.x, at.y - 100.0f});
        world->Step(1.0 / 60.0);
        EXPECT_LT(scroll->verticalNormalizedPosition(), before) << from;
    }
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(Business(i)->BusinessInfo->UpgradeUnlocked) << "a drag bought " << i;

    const float before = scroll->verticalNormalizedPosition();
    events.Wheel(centre("Upgrade6/Name"), -100.0f);
    EXPECT_GT(scroll->verticalNormalizedPosition(), before) << "the wheel over a label";
    // Shows that the drags did not leave the buttons dead: the same kind of button still buys on a
    // plain tap. Upgrade6 is the business at index 5, which the loop above did not look at.
    Tap(list + "/Content/Upgrade6/BuyButton");
    EXPECT_TRUE(Business(5)->BusinessInfo->UpgradeUnlocked) << "a tap still buys";
}

// Every object below `o`, active or not.
void Walk(GameObject* o, const std::function<void(GameObject*)>& visit) {
    // Visits `o` itself first and then its children in order, depth first.
    visit(o);
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), visit);
}

// Builds the path from the object up to the root by putting each parent's name in front: "Title",
// then "ManagerPanel/Title", and so on. It names the culprit in a failure message.
std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Every label, in every dialog, open or not, keeps a size a player reads in the smallest window:
// its own size, and the size it may shrink to.
TEST_F(GameSceneFixture, EveryTextKeepsAReadableSize) {
    GameObject* root = GameObject::FindByName("GameScene");
    ASSERT_NE(root, nullptr);
    // Counts the labels seen, because a walk that met none would pass every size check.
    int texts = 0;
    Walk(root, [&](GameObject* o) {
        const auto* t = o->GetComponent<engine::Text>();
        if (!t) return;
        ++texts;
        EXPECT_GE(t->fontSize(), scene::ui::kMinTextSize) << PathOf(o);
        // The smaller size matters only for a label that may shrink to fit; for the others only
        // the font size is drawn.
        if (t->bestFit()) {
            EXPECT_GE(t->minFontSize(), scene::ui::kMinTextSize) << PathOf(o);
        }
    });
    EXPECT_GT(texts, 100) << "the walk saw the scene";
}

// The pictures are the designer's: each business's icon on its panel (bought and locked), each
// manager's portrait on its row and in the detail dialog, and the currency icons by the money.
TEST_F(GameSceneFixture, ThePicturesComeFromTheDesignerData) {
    const auto design = LoadDesignerData(engine::Resources::Root() / "scene.json");
    ASSERT_TRUE(design.Ok());
    // A missing object is reported with its path, and a missing Image returns a marker that
    // matches no sprite, so one broken path does not hide the others.
    auto sprite = [&](const std::string& path) {
        GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        const auto* img = o ? o->GetComponent<engine::Image>() : nullptr;
        return img ? img->sprite : std::string("<no image>");
    };
    for (size_t i = 0; i < 16; ++i) {
        const std::string panel = std::string(kColumn) + "Business" + std::to_string(i + 1) + "/";
        EXPECT_EQ(sprite(panel + "PurchasedPanel/BigPanel/Picture"), design.Data->BusinessIcons[i]);
        EXPECT_EQ(sprite(panel + "PurchasePanel/LockedPicture"), design.Data->BusinessIcons[i]);
        EXPECT_EQ(sprite(panel + "PurchasedPanel/BigPanel/Picture/ManagerIcon"),
                  scene::ui::art::ManagerBadge);
        EXPECT_EQ(sprite(panel + "PurchasedPanel/BigPanel/BuyButton/CashIcon"), scene::ui::art::Cash);
    }
    const std::string rows = "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/";
    // Rows are found by the manager's ID and not by position in the list, so the order of the
    // designer's list does not matter here.
    for (const auto& m : design.Data->Managers) {
        const std::string row = rows + "Manager" + std::to_string(m.Info.ManagerID) + "/";
        EXPECT_EQ(sprite(row + "BG/Picture"), m.Portrait);
        EXPECT_EQ(sprite(row + "BG/View/CashIcon"), scene::ui::art::Cash);
        EXPECT_EQ(sprite(row + "BG/View/DiamondIcon"), scene::ui::art::Gem);
    }
    Tap("GameUI/BottomBar/ManagersButton");
    Tap(rows + "Manager3/BG/Picture");
    EXPECT_EQ(sprite("GameUI/DialogPanels/ManagerDetailDialog/Card/Content/Icon"),
              design.Data->Managers[2].Portrait);
    EXPECT_EQ(sprite("GameUI/TopBar/GemsHolder/GemIcon"), scene::ui::art::Gem);
    EXPECT_EQ(sprite("GameUI/TopBar/CashHolder/CashIcon"), scene::ui::art::Cash);
    EXPECT_EQ(sprite("GameUI/DialogPanels/ManagerPanel/CloseButton"), scene::ui::art::Close);
    EXPECT_EQ(sprite("GameUI/DialogPanels/WelcomeBackPanel/CrossCoverImage"), scene::ui::art::CloseCover);
    // The milestone's stars are made each time it shows.
    Find("MileStoneDialog")->SetActive(true);
    // The stars do not exist until the dialog has been shown and a frame has run, so looking them
    // up before this step would find nothing.
    world->Step(1.0 / 60.0);
    EXPECT_EQ(sprite("MileStoneDialog/Card/Content/StarReveal/StarRow/Star1"), scene::ui::art::MilestoneStar);
    EXPECT_EQ(sprite("MileStoneDialog/Card/Content/StarReveal/StarRow/Place1"), scene::ui::art::StarSlot);
    EXPECT_EQ(sprite("MileStoneDialog/Card/Content/StarReveal/Sparkle"), scene::ui::art::Sparkle);
}

// Every control a player taps is large enough to hit with a finger.
TEST_F(GameSceneFixture, EveryButtonIsLargeEnoughToTap) {
    Walk(GameObject::FindByName("GameScene"), [&](GameObject* o) {
        if (!o->GetComponent<engine::Button>()) return;
        // The shorter side decides: a button of 200 by 40 is judged by 40, as a wide but flat one
        // is still hard to hit.
        const engine::Vec2 size = o->transform.size;
        EXPECT_GE(std::min(size.x, size.y), scene::ui::kMinTapSize) << PathOf(o);
    });
}

// The pointer reaches the scene in design pixels whatever the window's scale and letterbox,
// which the camera holds for the drawing: the tap effect shows where the tap was released.
struct WindowMapping {
    const char* what;
    float scale;
    engine::Vec2 offset;
};

// Lets GoogleTest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const WindowMapping& m, std::ostream* os) {
    *os << m.what;
}

// The scene fixture is not a parameterized one, so the parameter comes in through the interface
// class beside it.
class TapEffectPlace : public GameSceneFixture, public ::testing::WithParamInterface<WindowMapping> {};

// The scale and offset must leave the effect's place alone. Were they applied to the tap in the
// letterboxed case, x would become 250 × 0.75 + 180 = 367.5 instead of 250.
TEST_P(TapEffectPlace, ShowsWhereThePointerWasReleased) {
    auto* camera = Find("Main Camera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->scale = GetParam().scale;
    camera->offset = GetParam().offset;
    const engine::Vec2 at{250, 640};
    events.Tap(at);
    world->Step(1.0 / 60.0);
    GameObject* panels = Find("GameUI/DialogPanels");
    // The effect is looked for as the last child, where the newest object under the panels stands.
    GameObject* effect = panels->GetChild(panels->childCount() - 1);
    ASSERT_EQ(effect->name(), "TapEffect");
    EXPECT_EQ(effect->transform.Position(), at);
}

INSTANTIATE_TEST_SUITE_P(Windows, TapEffectPlace,
                         ::testing::Values(WindowMapping{"OneToOne", 1.0f, {0, 0}},
                                           WindowMapping{"Half", 0.5f, {0, 0}},
                                           WindowMapping{"WideLetterboxed", 0.75f, {180, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
