/*
 * Checks how a manager's hire and its later upgrades are priced, sold and displayed, by running a
 * small real scene instead of mocks. A test describes a price list, lets the fixture build a row
 * for it and wake the scene, sets the player's funds, then buys through the row's button, the
 * shared detail dialog or a direct call. The outcome is read back from the ledger, the manager's
 * record, the labels and icons, the business's timer and the log. Services live in a global
 * registry, so the fixture fills it before the scene is built and clears its scene objects from it
 * afterwards. Parameterised tables cover the currencies, levels and boundary amounts.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/Localised.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/GameUI.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/ManagerPanelView.h"
#include "scene/UiKit.h"

using namespace game;
using engine::GameObject;
namespace palette = scene::ui::palette;

namespace {

// Names of the step objects under the dialog's Card/Content, in the order of the price list: index
// 0 is the hire and index k the purchase that reaches upgrade level k. The same index therefore
// selects the price, the button and the bought mark.
constexpr std::array<const char*, 4> kSteps = {"Hire", "Level1", "Level2", "Level3"};

// The multiplier is the profit factor the manager has once this step is bought; 1.5 is displayed
// as 150 %.
UpgradeManagers Gems(double price, float multiplier) {
    return {_buyType::Gems, price, multiplier};
}
UpgradeManagers Cash(double price, float multiplier) {
    return {_buyType::Cash, price, multiplier};
}

// Hire in gems, two cash levels, the last level in gems again.
std::vector<UpgradeManagers> MixedSteps() {
    // A manager at level 1 buys entry 2 next: 24000 cash, for a factor of 2.0. Many expected
    // values below are worked out from these numbers, such as 999.99 cash or 24 gems being just
    // too little, so changing one means going through the tables too.
    return {Gems(40, 1.0f), Cash(1000, 1.5f), Cash(24000, 2.0f), Gems(25, 3.0f)};
}

// The default ids match the fixture's business, which has Id 1 and ManagerID 3. A test that needs
// a manager without a business, or a second row, passes others.
ManagerDesign Design(std::vector<UpgradeManagers> steps, int32_t id = 3, int32_t businessId = 1,
                     std::string name = "Mabel") {
    ManagerDesign d;
    // The record starts unhired with factor 0.0, which no price list here contains, so a factor
    // read later must have been set by the row. The name is copied rather than moved because the
    // portrait path below still needs it.
    d.Info = ManagerModel{id, businessId, name, 0.0f, false, 0};
    d._upgrades = std::move(steps);
    d.Portrait = "art/managers/" + name;
    return d;
}

// A ledger, one business, the main screen's store panel, the shared detail dialog and manager
// rows built by the scene builders. Persistence and the main screen stay inactive: these tests
// need their lists and references, not the save file or the dialogs.
struct ManagerPanel : ::testing::Test {
    // Declared first, so it is constructed before the other members and destroyed after them.
    // Tests advance it with explicit steps, which makes cycle and refresh timings a matter of
    // counting steps.
    engine::World world{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<platform::ScriptedRemoteConfig> remote =
        std::make_shared<platform::ScriptedRemoteConfig>();
    // Grows with each RemoteHire call and is handed over whole, so prices set for earlier managers
    // are still in the list when a later one is added.
    platform::RemoteDefaults remoteDefaults;
    // The pointers below only observe objects of the scene; the fixture does not delete them.
    GameObject* root = nullptr;
    GameHandler* ledger = nullptr;
    BusinessHandler* business = nullptr;
    PersistData* persist = nullptr;
    GameUI* screen = nullptr;
    GameObject* store = nullptr;
    GameUI::Parts parts;  // what the fixture hands the screen
    // One dialog serves all rows, so its labels and button listeners can carry over from one
    // manager to the next. Several tests below are about exactly that.
    GameObject* dialog = nullptr;
    // These three stay null until Build, or a test doing the same by hand, sets them. The row
    // helpers further down dereference them without a check.
    GameObject* row = nullptr;
    ManagerHandler* handler = nullptr;
    ManagerUI* ui = nullptr;

    // Prepares the services and an inactive scene with one business. No row exists yet: the tests
    // add theirs, so that remote prices and loaded records can be in place before anything wakes.
    void SetUp() override {
        RemoteValues::ResetForTests();
        engine::Services::Set<platform::RemoteConfigService>(remote);
        engine::Services::Reset<Localisation::TextSource>();
        // A static shared by all tests in the process, so it is put back to neutral here; any
        // other value would scale the profits the cycle tests expect.
        AdsManager::OverAllProfitMultiplier = 1.0f;
        root = GameObject::Create("Game");
        // Switched off before any child is attached, which holds back the start-up of everything
        // below it until Build.
        root->SetActive(false);
        ledger = GameObject::Create("Ledger", root)->AddComponent<GameHandler>();
        business = GameObject::Create("Business", root)->AddComponent<BusinessHandler>();
        // One store with base profit 10 and multiplier 1 earns 10 per cycle, and a cycle lasts one
        // second, or 50 steps of 0.02 s. The cycle tests count on both figures.
        BusinessModel& b = *business->BusinessInfo;
        b.Id = 1;
        b.Name = "Bakery";
        b.BusinessCount = 1;
        b.BaseProfit = 10;
        b.ProfitMultiplier = 1;
        b.ManagerID = 3;
        b.TimerInSeconds = 1.0f;
        auto* persistObject = GameObject::Create("Persist", root);
        // The object gets its own inactive flag before the component is added, so activating the
        // root in Build does not wake it. The screen object below is handled the same way.
        persistObject->SetActive(false);
        persist = persistObject->AddComponent<PersistData>();
        persist->BusinessesHandlers = {business};
        engine::Services::Refer(*persist);
        auto* screenObject = GameObject::Create("Screen", root);
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<GameUI>();
        store = GameObject::Create("PurchasingPanel", root);
        store->SetActive(false);
        parts.purchasingPanel = store;
        // The parts stay in the fixture so that a test can add to them and wire the screen again
        // without losing the store panel.
        screen->Wire(parts);
        engine::Services::Refer(*screen);
        // The same screen is registered a second time under the interface used to open the store.
        // The two entries are separate, so TearDown resets both.
        engine::Services::Refer<OpenStack>(*screen);
        dialog = scene::BuildManagerDetailDialog(root);
    }

    // Runs before the fixture's members are destroyed, so the registry lets go of the persistence
    // and screen objects while their world still exists.
    void TearDown() override {
        engine::Services::Reset<PersistData>();
        engine::Services::Reset<GameUI>();
        engine::Services::Reset<OpenStack>();
        engine::Services::Reset<Localisation::TextSource>();
        RemoteValues::ResetForTests();
    }

    // The remote hire price of a manager (as the service's default, which is what it answers
    // until a fetch is activated).
    void RemoteHire(int32_t id, double price) {
        // The key is built from the manager's id: id 3 gives "ManagerPrice3".
        remoteDefaults.emplace_back(fmt::format("ManagerPrice{}", id),
                                    platform::RemoteConfigValue::Number(price));
        remote->SetDefaults(remoteDefaults);
    }

    // Adds a row under the root and lists its handler with the persistence object. It can be
    // called several times before Build to get several managers sharing the dialog; the offset
    // then keeps the rows apart.
    ManagerUI* AddRow(const ManagerDesign& design, engine::Vec2 at = {0, 0}) {
        GameObject* r = scene::BuildManagerRow(root, design, dialog, at);
        persist->ManagersHandler.push_back(r->GetComponent<ManagerHandler>());
        return r->GetComponent<ManagerUI>();
    }

    // Builds the row, then wakes and starts the scene. `loaded` stands for a record from a save.
    void Build(const ManagerDesign& design, double remoteHire, const ManagerModel* loaded = nullptr) {
        // The price has to be known before the scene wakes, because the row replaces its listed
        // hire price with the remote one when it starts.
        RemoteHire(design.Info.ManagerID, remoteHire);
        ui = AddRow(design);
        row = ui->gameObject();
        handler = row->GetComponent<ManagerHandler>();
        // Copied in while the root is still inactive, so the row's first refresh already works on
        // the loaded record.
        if (loaded) *handler->ManagerInfo = *loaded;
        root->SetActive(true);
        // A step of zero length lets the scene start without moving the business's timer or the
        // row's refresh interval.
        world.Step(0.0);
    }

    // Each step is 0.02 s: 20 steps are 0.4 s, 30 are 0.6 s, 45 are 0.9 s and 60 are 1.2 s.
    // Against the half-second refresh and the one-second cycle, these counts stay clear of the
    // exact boundary, where rounding could decide the result.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }

    // Returns the live record, not a snapshot. A test that compares before and after has to copy
    // it first.
    const ManagerModel& Record() const { return *handler->ManagerInfo; }
    engine::Text* RowText(const char* path) const { return row->Find(path)->GetComponent<engine::Text>(); }
    // Step 2 with leaf "Price/Text" gives Card/Content/Level2/Price/Text. The step indexes the
    // name array directly, so it must be 0 to 3.
    GameObject* StepPart(size_t step, const char* leaf) const {
        return dialog->Find(fmt::format("Card/Content/{}/{}", kSteps[step], leaf));
    }
    engine::Button* PriceButton(size_t step) const {
        return StepPart(step, "Price")->GetComponent<engine::Button>();
    }
    engine::Image* PriceImage(size_t step) const {
        return StepPart(step, "Price")->GetComponent<engine::Image>();
    }
    engine::Text* PriceText(size_t step) const {
        return StepPart(step, "Price/Text")->GetComponent<engine::Text>();
    }
    GameObject* BoughtMark(size_t step) const { return StepPart(step, "Price/Bought"); }
    // Clicks the row's picture as a player would, which opens the shared dialog and points its
    // buttons at that row. The row is a parameter because a test may hold more than one.
    void OpenDetails(const ManagerUI* of) const {
        of->gameObject()->Find("BG/Picture")->GetComponent<engine::Button>()->Click();
    }
    // Sets both balances rather than adding to them, so Fund(0, 40) after Fund(0, 39) leaves 40
    // gems.
    void Fund(double cash, int32_t gems) {
        ledger->SetBalance(cash);
        ledger->SetGems(gems);
    }
};

// Stands in for the language source. The free text is "Gratis" so that it can be told apart from
// the "Free" shown when no source is installed, and {0} is the place of the business's name.
std::optional<std::string> EnglishTexts(std::string_view key) {
    // The keys are views, so the constants they refer to must live as long as this static map.
    static const std::map<std::string_view, std::string> texts = {
        {GameConstants::MANAGER_DIA_LEVEL, "Level"},
        {GameConstants::MANAGER_DIA_PROFIT, "Profit"},
        {GameConstants::MANAGER_DIA_UPGRADE, "Upgrade"},
        {GameConstants::MANAGER_DIA_AUTOCOLLECT, "Auto collect"},
        {GameConstants::MANAGER_DIA_FREE, "Gratis"},
        {GameConstants::MANAGER_DIA_TOPLEVEL, "Top level"},
        {GameConstants::MANAGER_DIA_NEEDSBUSINESS, "Open the {0} first"},
    };
    const auto it = texts.find(key);
    // An empty optional tells the caller that this source has no text for the key, which differs
    // from an empty text.
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

// ---- buying every step ----------------------------------------------------------------

struct PathCase {
    // Becomes the suffix of the generated test's name, so it may hold only letters and digits. The
    // same goes for the name fields of the other case types.
    const char* name;
    std::vector<UpgradeManagers> steps;
    double remoteHire;  // replaces steps[0].price when the row starts
};

// Each parameter gets its own fixture object with its own SetUp and TearDown, so no ledger, scene
// or record passes from one case to the next.
class ManagerPaths : public ManagerPanel, public ::testing::WithParamInterface<PathCase> {};

// Buys the four steps one after another and keeps its own running totals of cash and gems, so a
// charge in the wrong currency, a double charge or a skipped level shows at the step where it
// happens.
TEST_P(ManagerPaths, EveryStepIsChargedInItsCurrencyUpToTheLastLevel) {
    const PathCase& c = GetParam();
    Build(Design(c.steps), c.remoteHire);
    std::vector<UpgradeManagers> charged = c.steps;
    // The expected charge for the hire is the remote price: in the Cash case 750 is paid, not the
    // listed 500.
    charged[0].price = c.remoteHire;
    const double startCash = 1e9;
    const int32_t startGems = 10000;
    Fund(startCash, startGems);
    OpenDetails(ui);
    ASSERT_TRUE(dialog->activeSelf());

    double cash = startCash;
    int32_t gems = startGems;
    for (size_t k = 0; k < charged.size(); ++k) {
        SCOPED_TRACE(fmt::format("step {}", k));
        // The last button is never marked bought before the end, and any button buys the next step.
        PriceButton(3)->Click();
        if (charged[k]._buy == _buyType::Gems) {
            // Gem prices lose their fraction: the Gems case pays 40, 10, 20 (from 20.5) and 30
            // (from 30.99), 100 in total. Cash is charged unrounded.
            gems -= ManagerUI::GemPrice(charged[k].price);
        } else {
            cash -= charged[k].price;
        }
        EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), cash);
        EXPECT_EQ(ledger->TotalGems(), gems);
        EXPECT_TRUE(Record().ManagerUnlocked);
        // The hire sets the unlocked flag and leaves the level at 0; only the purchases after it
        // raise the level.
        EXPECT_EQ(Record().ManagerUpgradeLevel, static_cast<int32_t>(k));
        EXPECT_FLOAT_EQ(Record().ProfitMultiplier, charged[k].multiplier);
        EXPECT_FLOAT_EQ(ui->_starImage->fillAmount, static_cast<float>(k + 1) / 4.0f);
        for (size_t s = 0; s < 4; ++s) {
            // After step k the steps up to k show the bought mark in place of their price, and the
            // later ones still show the price.
            EXPECT_EQ(BoughtMark(s)->activeSelf(), s <= k) << "mark of step " << s;
            EXPECT_EQ(PriceText(s)->gameObject()->activeSelf(), s > k) << "price of step " << s;
        }
    }
    // At the last level nothing more is sold.
    ui->UnlockManager();
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), cash);
    EXPECT_EQ(ledger->TotalGems(), gems);
    EXPECT_EQ(Record().ManagerUpgradeLevel, 3);
    // Being at the last level is not a lack of money, so the refused purchase must not open the
    // store.
    EXPECT_FALSE(store->activeSelf());
    EXPECT_FLOAT_EQ(ui->_starImage->fillAmount, 1.0f);
}

// In each case the remote hire price differs from the first listed one (750 against 500, 40
// against 5, 60 against 40), so a row that charged the listed price would fail.
INSTANTIATE_TEST_SUITE_P(
    Currencies, ManagerPaths,
    ::testing::Values(
        PathCase{"Cash", {Cash(500, 1.0f), Cash(1000, 1.5f), Cash(20000, 2.0f), Cash(3e5, 3.0f)}, 750},
        PathCase{"Gems", {Gems(5, 1.0f), Gems(10, 1.5f), Gems(20.5, 2.0f), Gems(30.99, 3.0f)}, 40},
        PathCase{"Mixed", MixedSteps(), 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerPanel, PurchasesSendTheirAnalyticsEvents) {
    Build(Design(MixedSteps()), 40);
    Fund(1e6, 100);
    // The capture begins after Build, so it holds only what the two purchases log: first the hire
    // for 40 gems, then level 1 for 1000 cash. The event names are compared literally, spelling
    // included.
    engine::LogCapture log;
    ui->UnlockManager();
    ui->UnlockManager();
    EXPECT_EQ(log.Count("Manger_Mabel_Unlocked"), 1u);
    EXPECT_EQ(log.Count("Manger_Mabel_UpGragded"), 1u);
}

// ---- not enough cash or gems ---------------------------------------------------------------

struct ShortCase {
    // The state the manager is loaded in and the funds the player has when trying to buy the next
    // step.
    const char* name;
    bool hired;
    int32_t level;
    double cash;
    int32_t gems;
};

class NotEnough : public ManagerPanel, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(NotEnough, OpensTheStoreAndBuysNothing) {
    const ShortCase& c = GetParam();
    // Hire 40 gems (remote), level 1 1000 cash, level 2 24000 cash, level 3 25 gems.
    ManagerModel loaded{3, 1, "Mabel", 1.0f, c.hired, c.level};
    Build(Design(MixedSteps()), 40, &loaded);
    Fund(c.cash, c.gems);
    // Copied after Build because the row sets the record's factor from the price list when it
    // starts; an earlier copy could differ without any purchase.
    const ManagerModel before = Record();
    engine::LogCapture log;
    ui->UnlockManager();
    EXPECT_TRUE(store->activeSelf());
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), c.cash);
    EXPECT_EQ(ledger->TotalGems(), c.gems);
    EXPECT_EQ(Record(), before);
    // The prefix is common to the hire and the upgrade event, so one check excludes both.
    EXPECT_FALSE(log.Contains("Manger_")) << "no purchase event";
}

// Each case lacks a little of the currency it needs, 39 of 40 gems or 999.99 of 1000 cash for
// example, while the other currency is plentiful. Checking or charging the wrong balance would let
// the purchase through.
INSTANTIATE_TEST_SUITE_P(Steps, NotEnough,
                         ::testing::Values(ShortCase{"HireInGems", false, 0, 1e9, 39},
                                           ShortCase{"UpgradeInCash", true, 0, 999.99, 10000},
                                           ShortCase{"SecondUpgradeInCash", true, 1, 23999, 10000},
                                           ShortCase{"UpgradeInGems", true, 2, 1e9, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerPanel, HireInCashShortOfMoneyOpensTheStore) {
    Build(Design({Cash(500, 1.0f), Cash(1000, 1.5f), Cash(2000, 2.0f), Cash(3000, 3.0f)}), 500);
    Fund(499.99, 0);
    ui->UnlockManager();
    EXPECT_TRUE(store->activeSelf());
    EXPECT_FALSE(Record().ManagerUnlocked);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 499.99);
}

// ---- prices ------------------------------------------------------------------------------

TEST_F(ManagerPanel, RemoteHirePriceReplacesTheScenePriceWhenTheRowStarts) {
    // Build is not used here, because the label has to be read once before the scene wakes: the
    // row is first drawn with the scene's 40 and takes on the remote 60 only when it starts.
    RemoteHire(3, 60);
    ui = AddRow(Design(MixedSteps()));  // the scene says 40
    row = ui->gameObject();
    handler = row->GetComponent<ManagerHandler>();
    EXPECT_EQ(RowText("BG/View/Text")->text(), "40");
    root->SetActive(true);
    world.Step(0.0);
    EXPECT_DOUBLE_EQ(ui->_upgrades[0].price, 60.0);
    EXPECT_EQ(RowText("BG/View/Text")->text(), "60");
}

// A remote price of 0 counts as a real price and replaces the listed 500. The row prints the plain
// "0" while the dialog writes it as a word, and the purchase goes through with an empty ledger.
TEST_F(ManagerPanel, FreeHireShowsFreeAndCostsNothing) {
    Build(Design({Cash(500, 1.0f), Cash(1000, 1.5f), Cash(2000, 2.0f), Cash(3000, 3.0f)}), 0);
    Fund(0, 0);
    EXPECT_EQ(RowText("BG/View/Text")->text(), "0");
    OpenDetails(ui);
    EXPECT_EQ(PriceText(0)->text(), "Free");
    EXPECT_EQ(PriceImage(0)->color, palette::Gold) << "a free hire is affordable";
    PriceButton(0)->Click();
    EXPECT_TRUE(Record().ManagerUnlocked);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 0.0);
    EXPECT_EQ(ledger->TotalGems(), 0);
    EXPECT_FALSE(store->activeSelf());
}

TEST_F(ManagerPanel, FreeHireUsesTheLocalisedText) {
    // With a source installed, the word comes from its entry for a free hire instead of the "Free"
    // expected in the test above.
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    Build(Design(MixedSteps()), 0);
    OpenDetails(ui);
    EXPECT_EQ(PriceText(0)->text(), "Gratis");
}

TEST_F(ManagerPanel, AFreeHireAfterAPricedOneDoesNotKeepTheOtherPrice) {
    RemoteHire(3, 40);
    RemoteHire(4, 0);
    ManagerUI* priced = AddRow(Design(MixedSteps(), 3, 1, "Mabel"));
    ManagerUI* free = AddRow(Design(MixedSteps(), 4, 2, "Otto"), {0, 160});
    // This third row is not looked at; building it is what wakes the scene with the two rows added
    // before.
    Build(Design(MixedSteps(), 5, 3, "Ned"), 40);
    // The priced manager is opened first so that the shared label holds "40". Opening the free one
    // must overwrite it rather than leave it standing.
    OpenDetails(priced);
    EXPECT_EQ(PriceText(0)->text(), "40");
    OpenDetails(free);
    EXPECT_EQ(PriceText(0)->text(), "Free");
}

TEST_F(ManagerPanel, GemPriceIsCutTowardZero) {
    Build(Design(MixedSteps()), 40.9);
    // The label keeps the fraction although the charge drops it: 40.9 is shown and 40 gems are
    // taken.
    EXPECT_EQ(RowText("BG/View/Text")->text(), "40.9");
    Fund(0, 39);
    ui->UnlockManager();
    EXPECT_FALSE(Record().ManagerUnlocked) << "39 gems are not enough";
    Fund(0, 40);
    // The failed attempt opened the store. Closing it lets the last check speak for the second
    // attempt alone.
    store->SetActive(false);
    ui->UnlockManager();
    EXPECT_TRUE(Record().ManagerUnlocked) << "40 gems are enough";
    EXPECT_EQ(ledger->TotalGems(), 0);
    EXPECT_FALSE(store->activeSelf());
}

// Static helpers, so no scene is needed. In double arithmetic 0.1 + 0.2 is 0.30000000000000004,
// which 15 significant digits turn into 0.3. GemPrice cuts toward zero, so -0.5 gives 0 and not
// -1, and an amount too large for 32 bits ends at the largest int32 value instead of overflowing.
TEST(ManagerNumbers, PlainNumbersAndGemPrices) {
    EXPECT_EQ(ManagerUI::PlainNumber(40.0), "40");
    EXPECT_EQ(ManagerUI::PlainNumber(2.5), "2.5");
    EXPECT_EQ(ManagerUI::PlainNumber(1000000.0), "1000000");
    EXPECT_EQ(ManagerUI::PlainNumber(0.1 + 0.2), "0.3") << "15 significant digits";
    EXPECT_EQ(ManagerUI::PlainNumber(1e15), "1E+15");
    EXPECT_EQ(ManagerUI::PlainNumber(-0.0), "0");
    EXPECT_EQ(ManagerUI::PlainNumber(1.5f * 100.0f), "150");
    EXPECT_EQ(ManagerUI::PlainNumber(0.1f), "0.1") << "7 significant digits for a float";
    EXPECT_EQ(ManagerUI::GemPrice(40.9), 40);
    EXPECT_EQ(ManagerUI::GemPrice(-0.5), 0);
    EXPECT_EQ(ManagerUI::GemPrice(1e12), INT32_MAX);
}

// ---- the business's cycle -------------------------------------------------------------------

TEST_F(ManagerPanel, UpgradingRestartsARunningCycleAtZero) {
    ManagerModel loaded{3, 1, "Mabel", 1.0f, true, 0};
    Build(Design(MixedSteps()), 40, &loaded);
    Steps(45);  // 90 % of the one-second cycle
    ASSERT_GT(business->BusinessInfo->TimerCurrent, 0.85f);
    Fund(1000, 0);
    const double paid = ledger->CurrentBalance();
    ui->UnlockManager();
    ASSERT_EQ(Record().ManagerUpgradeLevel, 1);
    EXPECT_FLOAT_EQ(business->BusinessInfo->TimerCurrent, 0.0f);
    EXPECT_TRUE(business->timerRunning());
    Steps(45);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), paid - 1000.0) << "the old cycle's time is lost";
}

TEST_F(ManagerPanel, HiringDiscardsAFinishedCycleWaitingToBeCollected) {
    Build(Design(MixedSteps()), 40);
    // 1.2 s carry the business past the end of its one-second cycle. With no manager hired it
    // stops there and waits for its profit to be collected.
    Steps(60);
    ASSERT_TRUE(business->BusinessInfo->CollectProfit);
    ASSERT_FALSE(business->timerRunning());
    Fund(0, 40);
    ui->UnlockManager();
    ASSERT_TRUE(Record().ManagerUnlocked);
    EXPECT_FALSE(business->BusinessInfo->CollectProfit);
    EXPECT_FLOAT_EQ(business->BusinessInfo->TimerCurrent, 0.0f);
    EXPECT_TRUE(business->timerRunning());
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 0.0) << "the waiting profit is not paid";
    // 1.1 s complete exactly one new cycle, which the hired manager collects: 1 store x 10 base
    // profit x 1 gives the 10.0 below.
    Steps(55);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 10.0) << "the manager collects the next full cycle";
}

TEST_F(ManagerPanel, ManagerWithoutItsBusinessChangesNoBusiness) {
    // Breaks the link from the business's side as well; the design's business id 99 already
    // matches nothing in the list.
    business->BusinessInfo->ManagerID = 8;
    Build(Design(MixedSteps(), 3, /*businessId=*/99), 40);
    Steps(60);
    // The waiting profit is something a hire would have cleared, so an unchanged business
    // afterwards shows that nothing touched it.
    ASSERT_TRUE(business->BusinessInfo->CollectProfit);
    const BusinessModel before = *business->BusinessInfo;
    Fund(0, 40);
    ui->UnlockManager();
    EXPECT_FALSE(Record().ManagerUnlocked) << "a manager with no business to run is not sold";
    EXPECT_EQ(ledger->TotalGems(), 40);
    EXPECT_EQ(*business->BusinessInfo, before);
    EXPECT_FALSE(business->timerRunning());
    BusinessHandler* none = handler->Business();
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none, business);
    EXPECT_EQ(*none->BusinessInfo, BusinessModel{}) << "a fresh empty business each time";
}

TEST_F(ManagerPanel, BusinessIsTheOneWithTheRecordsBusinessId) {
    auto* other = GameObject::Create("Other", root)->AddComponent<BusinessHandler>();
    other->BusinessInfo->Id = 2;
    // The other business is placed first, so a lookup that simply took the first entry would fail.
    persist->BusinessesHandlers = {other, business};
    Build(Design(MixedSteps(), 3, 1), 40);
    EXPECT_EQ(handler->Business(), business);
    // Changing the id on the live record changes the answer, so the handler must look the business
    // up on each call instead of keeping an earlier result.
    handler->ManagerInfo->BusinessId = 2;
    EXPECT_EQ(handler->Business(), other);
}

// ---- the row -------------------------------------------------------------------------------

struct StarCase {
    bool hired;
    int32_t level;
    float fill;
};

class StarFill : public ManagerPanel, public ::testing::WithParamInterface<StarCase> {};

// The fill is the number of steps bought over the length of the price list. An unhired manager has
// 0 and a hired one its level plus 1, so level 2 gives 3 / 4 = 0.75.
TEST_P(StarFill, FollowsTheReachedStepsOverTheListLength) {
    const StarCase& c = GetParam();
    ManagerModel loaded{3, 1, "Mabel", 1.0f, c.hired, c.level};
    Build(Design(MixedSteps()), 40, &loaded);
    EXPECT_FLOAT_EQ(ui->_starImage->fillAmount, c.fill);
}

INSTANTIATE_TEST_SUITE_P(FourEntries, StarFill,
                         ::testing::Values(StarCase{false, 0, 0.0f}, StarCase{true, 0, 0.25f},
                                           StarCase{true, 1, 0.5f}, StarCase{true, 2, 0.75f},
                                           StarCase{true, 3, 1.0f}));

// A loaded state and what the row should show for it: the level and profit line, the text on the
// buy button, the two currency icons and the factor written to the record.
struct RowTextCase {
    const char* name;
    bool hired;
    int32_t level;
    const char* multiplier;
    const char* button;
    bool diamond;
    bool cash;
    float profitFactor;
    bool pressable = true;  // false: the button does not invite a press
};

class RowTexts : public ManagerPanel, public ::testing::WithParamInterface<RowTextCase> {};

// The row shows the true level with its own factor, and the icon of the next price's currency.
TEST_P(RowTexts, ShowTheLevelTheProfitAndTheNextPrice) {
    const RowTextCase& c = GetParam();
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    // Loaded with factor 0.0, so the expected factor can only come from the price list entry of
    // the reached level.
    ManagerModel loaded{3, 1, "Mabel", 0.0f, c.hired, c.level};
    Build(Design(MixedSteps()), 40, &loaded);
    // The name shown is read by its key (manager 3's, from the English file), not the record's.
    EXPECT_EQ(RowText("BG/Name")->text(), "Mabel Honeywell");
    EXPECT_EQ(RowText("BG/Multiplier")->text(), c.multiplier);
    EXPECT_EQ(RowText("BG/View/Text")->text(), c.button);
    EXPECT_EQ(row->Find("BG/View/DiamondIcon")->activeSelf(), c.diamond);
    EXPECT_EQ(row->Find("BG/View/CashIcon")->activeSelf(), c.cash);
    EXPECT_FLOAT_EQ(Record().ProfitMultiplier, c.profitFactor);
    EXPECT_EQ(row->Find("BG/View")->GetComponent<engine::Button>()->interactable(), c.pressable);
}

// The displayed level is the stored one plus 1, and the button shows the entry after the current
// one. Stored level 1 thus reads "Level: 2" with 150 % from entry 1 and offers entry 2, 24000
// cash. The trailing space belongs to the text.
INSTANTIATE_TEST_SUITE_P(
    Localised, RowTexts,
    ::testing::Values(
        RowTextCase{"NotHired", false, 0, "Auto collect", "40", true, false, 1.0f},
        RowTextCase{"Level0", true, 0, "Level: 1 Profit: 100 % ", "$ 1,000", false, true, 1.0f},
        RowTextCase{"Level1", true, 1, "Level: 2 Profit: 150 % ", "$ 24,000", false, true, 1.5f},
        RowTextCase{"Level2", true, 2, "Level: 3 Profit: 200 % ", "25", true, false, 2.0f},
        RowTextCase{"LastLevel", true, 3, "Level: 4 Profit: 300 % ", "Top level", false, false, 3.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A cash price the player pays reads as every other price does, scale word and all; a gem
// price stays a plain count.
struct PriceCase {
    // A price list, the remote hire price and whether the manager is already hired at level 0; the
    // button is then expected to offer entry 1 if hired and the hire itself if not.
    const char* name;
    std::vector<UpgradeManagers> steps;
    double remoteHire;
    bool hired;
    const char* button;
};

class RowPrices : public ManagerPanel, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(RowPrices, ShowCashInTheMoneyFormat) {
    const PriceCase& c = GetParam();
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    ManagerModel loaded{3, 1, "Mabel", 0.0f, c.hired, 0};
    Build(Design(c.steps), c.remoteHire, &loaded);
    EXPECT_EQ(RowText("BG/View/Text")->text(), c.button);
}

// In the first case the manager is hired, so entry 1 is shown: 7.8e17 is 780 x 10^15, hence "780
// quadrillion". In MillionsHire the listed price is 1, so the 4.20 million can only come from the
// remote price.
INSTANTIATE_TEST_SUITE_P(
    Currencies, RowPrices,
    ::testing::Values(
        PriceCase{"HugeCashUpgrade",
                  {Gems(0, 1.0f), Cash(7.8e17, 1.5f), Cash(1, 2.0f), Gems(1, 3.0f)},
                  0,
                  true,
                  "$ 780 quadrillion"},
        PriceCase{"CashHire",
                  {Cash(2500, 1.0f), Cash(1, 1.5f), Cash(1, 2.0f), Gems(1, 3.0f)},
                  2500,
                  false,
                  "$ 2,500"},
        PriceCase{"MillionsHire",
                  {Cash(1, 1.0f), Cash(1, 1.5f), Cash(1, 2.0f), Gems(1, 3.0f)},
                  4.2e6,
                  false,
                  "$ 4.20 million"},
        PriceCase{"GemHire", {Gems(40, 1.0f), Cash(1, 1.5f), Cash(1, 2.0f), Gems(1, 3.0f)}, 40, false, "40"}),
    [](const auto& info) { return std::string(info.param.name); });

// At the top level the button says so, does not take a press, charges nothing and opens no
// store; the row and the card count the levels alike.
TEST_F(ManagerPanel, AtTheTopLevelTheRowSaysSoAndItsButtonBuysNothing) {
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    ManagerModel loaded{3, 1, "Mabel", 0.0f, true, 3};
    Build(Design(MixedSteps()), 40, &loaded);
    // Funds are plentiful, so a purchase that does not happen cannot be put down to a lack of
    // money.
    Fund(1e12, 1000);
    auto* view = row->Find("BG/View")->GetComponent<engine::Button>();
    EXPECT_FALSE(view->interactable());
    // The press is sent to the disabled button as a pointer event, and the purchase is then also
    // called directly. Disabling the button is not enough; the purchase itself has to refuse.
    view->OnPointerClick({});
    ui->UnlockManager();  // a scene binding that still calls it
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1e12);
    EXPECT_EQ(ledger->TotalGems(), 1000);
    EXPECT_FALSE(store->activeSelf());
    EXPECT_EQ(Record().ManagerUpgradeLevel, 3);
}

TEST_F(ManagerPanel, TheRowAndTheCardNumberTheLevelsAlike) {
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    Build(Design(MixedSteps()), 40);
    Fund(1e12, 1000);
    // Each level is written straight into the record instead of being bought, so the dialog is
    // opened again and the row refreshed by hand before the two are compared.
    for (int32_t level = 1; level <= 3; ++level) {
        ManagerModel& m = *handler->ManagerInfo;
        m.ManagerUnlocked = true;
        m.ManagerUpgradeLevel = level;
        OpenDetails(ui);
        ui->UpdateUI();
        // The row says "Level: N"; the card's last bought step is titled "Level N".
        const std::string line = RowText("BG/Multiplier")->text();
        // "Level: " is seven characters long, so the number runs from index 7 to the next space:
        // "Level: 2 Profit: 150 % " yields "2".
        const std::string number = line.substr(7, line.find(' ', 7) - 7);
        const std::string title =
            StepPart(static_cast<size_t>(level), "Title")->GetComponent<engine::Text>()->text();
        EXPECT_TRUE(BoughtMark(static_cast<size_t>(level))->activeSelf());
        EXPECT_EQ(title, "Level " + number) << line;
    }
}

// A manager cannot work before its business has a store: hiring it asks for the business
// first and spends nothing, whatever the currency; once the business is opened the hire is
// offered.
struct UnownedCase {
    // Price lists that differ in the currency of the hire, including a free one, since the
    // business is required whatever the price.
    const char* name;
    std::vector<UpgradeManagers> steps;
    double remoteHire;
};

class UnownedBusiness : public ManagerPanel, public ::testing::WithParamInterface<UnownedCase> {};

TEST_P(UnownedBusiness, HiringSaysTheBusinessIsNeededAndSpendsNothing) {
    const UnownedCase& c = GetParam();
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    // Set before Build, so the row finds a business without a store at its first refresh.
    business->BusinessInfo->BusinessCount = 0;
    Build(Design(c.steps), c.remoteHire);
    Fund(1e9, 500);
    // Business 1 goes by its name in the language file.
    EXPECT_EQ(RowText("BG/Multiplier")->text(), "Open the Berry Stall first");
    auto* view = row->Find("BG/View")->GetComponent<engine::Button>();
    EXPECT_FALSE(view->interactable()) << "a stray click cannot hire";
    // The purchase is tried directly and then through the dialog, since neither goes through the
    // row's disabled button.
    ui->UnlockManager();
    OpenDetails(ui);
    PriceButton(0)->Click();
    EXPECT_FALSE(Record().ManagerUnlocked);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1e9);
    EXPECT_EQ(ledger->TotalGems(), 500);
    EXPECT_FALSE(store->activeSelf()) << "more money would not help";
    EXPECT_EQ(dialog->Find("Card/Content/Reward")->GetComponent<engine::Text>()->text(),
              "Open the Berry Stall first");

    // Opening the business does not notify the row here. The change shows only after the next
    // timed refresh, for which 0.6 s is enough.
    business->BusinessInfo->BusinessCount = 1;
    Steps(30);  // the half-second refresh
    EXPECT_TRUE(view->interactable());
    EXPECT_EQ(RowText("BG/Multiplier")->text(), "Auto collect");
    view->Click();
    EXPECT_TRUE(Record().ManagerUnlocked);
}

// The free case matters because a price of 0 passes any check of funds, so only the rule about the
// business can stop that hire.
INSTANTIATE_TEST_SUITE_P(
    Hires, UnownedBusiness,
    ::testing::Values(UnownedCase{"InGems", MixedSteps(), 40},
                      UnownedCase{
                          "InCash", {Cash(100, 1.0f), Cash(1, 1.5f), Cash(1, 2.0f), Gems(1, 3.0f)}, 100},
                      UnownedCase{"Free", MixedSteps(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each purchase rewrites the row at once (no half-second refresh in between): the new level
// with the new level's factor, and the currency of the step after it.
TEST_F(ManagerPanel, EveryPurchaseShowsTheNewLevelWithItsFactorAndTheNextCurrency) {
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    // The currencies alternate, so both icons must change after each of the first three purchases;
    // an icon left over from the previous step cannot pass.
    Build(Design({Cash(10, 1.0f), Gems(5, 1.5f), Cash(20, 2.0f), Gems(5, 3.0f)}), 10);
    Fund(1000, 100);
    // The expected row after each click. The icons belong to the following step: the hire in cash
    // is followed by a price in gems, so the diamond shows. After the last purchase there is no
    // next price and neither icon is shown.
    struct {
        const char* line;
        bool diamond, cash;
    } const after[] = {{"Level: 1 Profit: 100 % ", true, false},
                       {"Level: 2 Profit: 150 % ", false, true},
                       {"Level: 3 Profit: 200 % ", true, false},
                       {"Level: 4 Profit: 300 % ", false, false}};
    EXPECT_TRUE(row->Find("BG/View/CashIcon")->activeSelf()) << "a cash hire";
    EXPECT_FALSE(row->Find("BG/View/DiamondIcon")->activeSelf()) << "a cash hire";
    for (const auto& a : after) {
        row->Find("BG/View")->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(RowText("BG/Multiplier")->text(), a.line);
        EXPECT_EQ(row->Find("BG/View/DiamondIcon")->activeSelf(), a.diamond) << a.line;
        EXPECT_EQ(row->Find("BG/View/CashIcon")->activeSelf(), a.cash) << a.line;
    }
}

// A level the price list has no step for (a damaged save that got past the load) shows no
// price, says so once in the log, never reads outside the list and buys nothing.
class LevelOutOfRange : public ManagerPanel, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LevelOutOfRange, ShowsNoPriceLogsOnceAndBuysNothing) {
    const int32_t level = GetParam();
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    // Started before Build, unlike in the purchase tests, because the message may already be
    // logged when the row first refreshes.
    engine::LogCapture log;
    ManagerModel loaded{3, 1, "Mabel", 0.0f, true, level};
    Build(Design(MixedSteps()), 40, &loaded);
    Fund(1e6, 1000);
    // 1.2 s cover at least two timed refreshes, so a message logged on each of them would make the
    // count below exceed one.
    Steps(60);  // the half-second refreshes
    EXPECT_EQ(RowText("BG/View/Text")->text(), "");
    EXPECT_FALSE(row->Find("BG/View/DiamondIcon")->activeSelf());
    EXPECT_FALSE(row->Find("BG/View/CashIcon")->activeSelf());
    // Without a limit, level 99 would give (99 + 1) / 4 = 25 and level -3 would give -0.5.
    EXPECT_GE(ui->_starImage->fillAmount, 0.0f);
    EXPECT_LE(ui->_starImage->fillAmount, 1.0f);
    EXPECT_EQ(log.Count("outside its"), 1u);
    row->Find("BG/View")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Record().ManagerUpgradeLevel, level) << "nothing bought";
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1e6);
    EXPECT_EQ(ledger->TotalGems(), 1000);
}

// Values on both sides of the valid 0 to 3. Level -1 is the subtle one: the entry after it is 0, a
// valid index, so checking just the next index would offer the hire again. Level 4 is the first
// above the range.
INSTANTIATE_TEST_SUITE_P(Levels, LevelOutOfRange, ::testing::Values(-3, -1, 4, 99));

TEST_F(ManagerPanel, WithoutLocalisationTheLocalisedTextsStayAsTheSceneSetThem) {
    ManagerModel loaded{3, 1, "Mabel", 0.0f, true, 1};
    // No text source is installed here, since SetUp resets it. Labels that need one keep the
    // wording given by the scene builders, while the numbers are still brought up to date.
    Build(Design(MixedSteps()), 40, &loaded);
    EXPECT_EQ(RowText("BG/Multiplier")->text(), "Auto collect");
    EXPECT_FLOAT_EQ(Record().ProfitMultiplier, 1.5f) << "the factor follows the price list all the same";
    OpenDetails(ui);
    EXPECT_EQ(dialog->Find("Card/Content/Reward")->GetComponent<engine::Text>()->text(), "Auto collect");
    EXPECT_EQ(StepPart(1, "Profit")->GetComponent<engine::Text>()->text(), "Profit");
}

TEST_F(ManagerPanel, RowRefreshesEveryHalfSecondWhileActive) {
    Build(Design(MixedSteps()), 40);
    // Written directly into the row's list, so the new price can appear only through a refresh.
    ui->_upgrades[0].price = 55;  // as if the list changed behind the row's back
    Steps(20);
    EXPECT_EQ(RowText("BG/View/Text")->text(), "40") << "not yet half a second";
    Steps(10);
    EXPECT_EQ(RowText("BG/View/Text")->text(), "55");
    row->SetActive(false);
    ui->_upgrades[0].price = 70;
    Steps(50);
    EXPECT_EQ(RowText("BG/View/Text")->text(), "55") << "an inactive row is not refreshed";
    row->SetActive(true);
    // No step runs between activation and this check, so the refresh must happen inside the
    // activation itself. The label shows 70 and not the remote 40: the remote price is applied
    // when the row starts, not at each activation.
    EXPECT_EQ(RowText("BG/View/Text")->text(), "70") << "activation refreshes at once";
}

TEST_F(ManagerPanel, SetManagerUIRefreshesTheRowAfterALoad) {
    Build(Design(MixedSteps()), 40);
    *handler->ManagerInfo = ManagerModel{3, 1, "Mabel", 0.0f, true, 2};
    // The record was overwritten after the row had started, as a load does, and no time passes
    // here. This call alone has to bring the star to 3 / 4 and set the factor for level 2.
    handler->SetManagerUI();
    EXPECT_FLOAT_EQ(ui->_starImage->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(Record().ProfitMultiplier, 2.0f);
}

// ---- the detail dialog --------------------------------------------------------------------

struct PictureCase {
    // The loaded state, the funds, and the colour expected on each of the four price buttons.
    const char* name;
    bool hired;
    int32_t level;
    double cash;
    int32_t gems;
    std::array<engine::Color, 4> colors;
};

class DialogPictures : public ManagerPanel, public ::testing::WithParamInterface<PictureCase> {};

// A bought step has the done colour, and the next one has its currency's colour if the funds cover
// it. Steps further on stay faded even when they could be paid for, because steps are sold in
// order.
TEST_P(DialogPictures, ShowAffordabilityInOrderAndTheBoughtSteps) {
    const PictureCase& c = GetParam();
    ManagerModel loaded{3, 1, "Mabel", 1.0f, c.hired, c.level};
    Build(Design(MixedSteps()), 40, &loaded);
    Fund(c.cash, c.gems);
    OpenDetails(ui);
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(PriceImage(s)->color, c.colors[s]) << "step " << s;
}

// Short names that keep the table below readable: an affordable gem price, an affordable cash
// price, not available now, and already bought.
constexpr engine::Color kGem = palette::Violet, kCash = palette::Gold, kOff = palette::Faded,
                        kDone = palette::MeadowDark;

// NewAndRich could pay for the whole list, yet only the hire is lit. Level1 holds exactly 24000
// cash and 25 gems: the cash step is lit because an exact amount is enough, and the gem step after
// it stays faded. The poor cases are one unit short.
INSTANTIATE_TEST_SUITE_P(
    States, DialogPictures,
    ::testing::Values(PictureCase{"NewAndRich", false, 0, 1e9, 1000, {kGem, kOff, kOff, kOff}},
                      PictureCase{"NewAndPoor", false, 0, 0, 39, {kOff, kOff, kOff, kOff}},
                      PictureCase{"Level0", true, 0, 1000, 0, {kDone, kCash, kOff, kOff}},
                      PictureCase{"Level0Poor", true, 0, 999, 0, {kDone, kOff, kOff, kOff}},
                      PictureCase{"Level1", true, 1, 24000, 25, {kDone, kDone, kCash, kOff}},
                      PictureCase{"Level2", true, 2, 0, 25, {kDone, kDone, kDone, kGem}},
                      PictureCase{"Level2Poor", true, 2, 0, 24, {kDone, kDone, kDone, kOff}},
                      PictureCase{"LastLevel", true, 3, 1e9, 1000, {kDone, kDone, kDone, kDone}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerPanel, DialogShowsTheManagerAndItsPrices) {
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    ManagerModel loaded{3, 1, "Mabel", 1.0f, true, 1};
    Build(Design(MixedSteps()), 40, &loaded);
    OpenDetails(ui);
    auto text = [&](const char* path) { return dialog->Find(path)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("Card/Content/Name"), "Mabel Honeywell");
    EXPECT_EQ(text("Card/Content/Reward"), "Level: 2 Profit: 150 % ");
    EXPECT_EQ(dialog->Find("Card/Content/Icon")->GetComponent<engine::Image>()->sprite, "art/managers/Mabel");
    EXPECT_EQ(StepPart(1, "Profit")->GetComponent<engine::Text>()->text(), "150 % Profit");
    EXPECT_EQ(StepPart(2, "Profit")->GetComponent<engine::Text>()->text(), "200 % Profit");
    EXPECT_EQ(StepPart(3, "Profit")->GetComponent<engine::Text>()->text(), "300 % Profit");
    EXPECT_EQ(PriceText(2)->text(), MoneyFormat::Default(24000));
    EXPECT_EQ(PriceText(3)->text(), "25");
    EXPECT_EQ(PriceImage(0)->sprite, "Managers/Collected");
    // At level 1 the hire and the first upgrade are bought, so their listeners are gone. The next
    // step must have exactly one, as a listener added twice would run twice on a single tap.
    EXPECT_EQ(PriceButton(0)->onClick.ListenerCount(), 0u) << "bought steps take no taps";
    EXPECT_EQ(PriceButton(1)->onClick.ListenerCount(), 0u);
    EXPECT_EQ(PriceButton(2)->onClick.ListenerCount(), 1u);
}

TEST_F(ManagerPanel, DialogOpensOnlyWhenTheDetailsAreAskedFor) {
    Build(Design(MixedSteps()), 40);
    Fund(0, 100);
    row->Find("BG/View")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(Record().ManagerUnlocked) << "the row's price button buys";
    EXPECT_FALSE(dialog->activeSelf()) << "a purchase from the row leaves the dialog closed";
    OpenDetails(ui);
    EXPECT_TRUE(dialog->activeSelf());
    dialog->Find("Card/CloseButton")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(dialog->activeSelf());
    // Viewing the details directed purchases to the dialog. Switching the row off and on must
    // direct them back to the row, which the flag below shows.
    row->SetActive(false);
    row->SetActive(true);
    EXPECT_TRUE(ui->unlockManagerFromManagersPanel) << "activation sets purchases back to the row";
}

TEST_F(ManagerPanel, DialogButtonsBuyForTheManagerLastViewedAndNotForAnInactiveRow) {
    RemoteHire(4, 0);
    ManagerUI* first = AddRow(Design(MixedSteps(), 4, 2, "Otto"), {0, 160});
    Build(Design(MixedSteps()), 40);
    Fund(0, 100);
    OpenDetails(first);
    // Opening the second manager has to replace the listeners of the first, or the click below
    // would act for both.
    OpenDetails(ui);
    PriceButton(0)->Click();
    EXPECT_TRUE(Record().ManagerUnlocked);
    EXPECT_FALSE(first->manager->ManagerUnlocked) << "viewing another row took the buttons over";
    EXPECT_EQ(ledger->TotalGems(), 60);

    // Deactivating the row must take its listeners off the shared dialog, which remains usable on
    // its own. A click on a price button then leaves the hired manager at level 0.
    row->SetActive(false);
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(PriceButton(s)->onClick.ListenerCount(), 0u) << "step " << s;
    PriceButton(3)->Click();
    EXPECT_EQ(Record().ManagerUpgradeLevel, 0);
}

// ---- achievements ------------------------------------------------------------------------

TEST_F(ManagerPanel, AHireRunsTheHireAchievementChecksAndTheRowRaisesTheAlertOnce) {
    auto* achievementObject = GameObject::Create("Achievement", root);
    // Inactive before its components are added, so they are not woken together with the rest of
    // the scene.
    achievementObject->SetActive(false);
    auto* achievement = achievementObject->AddComponent<AchievementHandler>();
    achievementObject->AddComponent<AchievementUI>();
    achievement->AchievmentInfo->Type = AchievmentType::HireManagers;
    // A single hire is enough to reach the goal.
    achievement->AchievmentInfo->Quantity = 1;
    persist->AchievementHandler = {achievement};
    GameObject* dot = GameObject::Create("AchievementDot", root);
    dot->SetActive(false);
    parts._achievementDot = dot;
    // The screen was wired in SetUp without the dot, so it is wired again with the completed
    // parts.
    screen->Wire(parts);
    engine::Services::Refer<BusinessScreen>(*screen);
    Build(Design(MixedSteps()), 40);
    Fund(0, 0);
    // A first try without any gems: a refused hire must not run the achievement checks.
    ui->UnlockManager();
    EXPECT_FALSE(achievement->AchievmentInfo->IsUnlocked) << "nothing was bought";
    Fund(0, 100);
    ui->UnlockManager();
    ASSERT_TRUE(Record().ManagerUnlocked);
    EXPECT_TRUE(achievement->AchievmentInfo->IsUnlocked);
    EXPECT_TRUE(dot->activeSelf()) << "the alert shows when the row unlocks";
    // This test registered the entry itself and TearDown does not clear it, so it is reset here.
    engine::Services::Reset<BusinessScreen>();
}

}  // namespace

namespace {

// Whether the manager is hired, its remote hire price, and the caption expected above the price on
// the row's button.
struct CaptionCase {
    const char* name;
    bool hired;
    double hirePrice;
    const char* caption;  // nullptr: no caption shown
};

class ViewCaption : public ManagerPanel, public ::testing::WithParamInterface<CaptionCase> {};

// The row's button says what a press does over the price: "Hire" (or the localised free), then
// "Upgrade".
TEST_P(ViewCaption, SaysWhatAPressDoes) {
    // The caption depends on the hired state first and then on the price: once hired it says
    // "Upgrade", whatever the hire cost, and a hire at 0 uses the localised free text in place of
    // "Hire".
    const CaptionCase& c = GetParam();
    engine::Services::Emplace<Localisation::TextSource>(EnglishTexts);
    ManagerModel loaded{3, 1, "Mabel", 0.0f, c.hired, 0};
    Build(Design(MixedSteps()), c.hirePrice, &loaded);
    GameObject* caption = row->Find("BG/View/Caption");
    // Stops here if the caption object is missing, since the following lines dereference it.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->activeSelf(), c.caption != nullptr);
    if (c.caption) {
        EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), c.caption);
        // The price sits below the caption, not under it.
        const engine::Rect top = caption->transform.WorldRect();
        const engine::Rect price = row->Find("BG/View/Text")->transform.WorldRect();
        // The y axis grows downward, so the price must start at or after the caption's bottom
        // edge, top.y + top.h. Half a unit of overlap is tolerated for rounding in the layout.
        EXPECT_GE(price.y, top.y + top.h - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ViewCaption,
                         ::testing::Values(CaptionCase{"PaidHire", false, 40, "Hire"},
                                           CaptionCase{"FreeHire", false, 0, "Gratis"},
                                           CaptionCase{"Hired", true, 40, "Upgrade"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
