/*
 * Drives the main screen through its states, dialogs, income figure, gem offers, back key and
 * leaderboard button, on a manual clock and with scripted services. MainScreen builds the object
 * tree by hand and the later fixtures extend it: DialogRegistry adds dialogs that count their
 * openings, OpenStackTest adds a milestone dialog and a back key listener, and LeaderboardButton
 * registers scripted services first. Tests act through GameUI and then read back panels, texts,
 * balances and reports. What depends on time or on a key press shows only after the world has been
 * stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/GameUI.h"
#include "game/screen/TimedOffers.h"
#include "game/screen/UnlockOfferDialog.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/GoogleGameCenter.h"
#include "platform/ScriptedPlayGames.h"
#include "tests/game/services/FakeServices.h"

using namespace game;
using engine::GameObject;

namespace {

// The main screen with every dialog panel, two businesses and their managers. Persistence
// stays inactive: these tests need its lists, not the save file.
struct MainScreen : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameHandler* ledger = nullptr;
    GameUI* ui = nullptr;
    GameUI::Parts parts;  // what the fixture hands the screen, as the scene does
    PersistData* persist = nullptr;
    GameObject* panels = nullptr;
    WelcomeBackDialog* welcome = nullptr;
    UnlockOfferDialog* offer = nullptr;
    std::vector<BusinessHandler*> businesses;
    std::vector<ManagerHandler*> managers;

    engine::Text* AddText(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent)->AddComponent<engine::Text>();
    }

    // Everything is built under an inactive root and switched on in one go at the end, so no
    // component starts running while its neighbours or its parts are still missing.
    void SetUp() override {
        auto* root = GameObject::Create("Game");
        root->SetActive(false);
        ledger = GameObject::Create("Ledger", root)->AddComponent<GameHandler>();
        auto* persistObject = GameObject::Create("Persist", root);
        // Switched off on its own account, so it stays inactive when the root is activated below.
        persistObject->SetActive(false);
        persist = persistObject->AddComponent<PersistData>();
        for (int i = 0; i < 2; ++i) {
            auto* m = GameObject::Create("Manager", root)->AddComponent<ManagerHandler>();
            *m->ManagerInfo = ManagerModel{i + 1, i + 1, "M", 1.0f, false, 0};
            auto* b = GameObject::Create("Business", root)->AddComponent<BusinessHandler>();
            BusinessModel& r = *b->BusinessInfo;
            r.Id = i + 1;
            r.Name = i == 0 ? "First" : "Second";
            // Business and manager are paired by id, both counting from 1, while the vectors count
            // from 0: businesses[1] has id 2 and is looked after by managers[1].
            r.ManagerID = i + 1;
            r.BaseCost = 10;
            r.BaseProfit = 10;
            r.ProfitMultiplier = 1;
            r.CostMultiplier = 1.1f;
            // Cycles of 2 and 8 seconds with the same profit of 10, so that a mean of cycles and a
            // sum of rates give different incomes.
            r.TimerInSeconds = i == 0 ? 2.0f : 8.0f;
            businesses.push_back(b);
            managers.push_back(m);
            persist->BusinessesHandlers.push_back(b);
            persist->ManagersHandler.push_back(m);
        }
        // Registers a reference to an object the world owns, which is why TearDown has to reset
        // it.
        engine::Services::Refer(*persist);

        auto* screen = GameObject::Create("Screen", root);
        ui = screen->AddComponent<GameUI>();
        parts.CurrentBalanceText = AddText(screen, "Balance");
        parts.GemsText = AddText(screen, "Gems");
        parts.BalancePerSecondText = AddText(screen, "PerSecond");
        panels = GameObject::Create("DialogPanels", screen);
        GameObject::Create("OverlayImage", panels);  // first, as the scene builds it
        // States 1 to 12 each get a panel bearing the state's name, which is the name the screen
        // looks for when no dialog is registered. Main is not among them, as it has no panel.
        for (int s = 1; s <= 12; ++s)
            GameObject::Create(std::string(StateName(static_cast<State>(s))), panels);
        parts.DialogPanels = panels;

        GameObject* welcomePanel = panels->Find("WelcomeBackPanel");
        welcome = welcomePanel->AddComponent<WelcomeBackDialog>();
        welcome->OfflineTimetext = AddText(welcomePanel, "OfflineTime");
        welcome->OfflineEarningText = AddText(welcomePanel, "OfflineEarning");
        welcome->CrossCoverImage = GameObject::Create("Cover", welcomePanel);
        welcome->DoubleRewrdWelcomButton =
            GameObject::Create("Double", welcomePanel)->AddComponent<engine::Button>();
        ASSERT_TRUE(ui->RegisterDialog(State::WelcomeBackPanel, welcome));

        // This dialog is a child of the screen and not of the panels, so OpenPanels does not list
        // it; tests look at offerObject() instead.
        GameObject* offerObject = GameObject::Create("UnlockDialog", screen);
        offer = offerObject->AddComponent<UnlockOfferDialog>();
        offer->_unlockDialogText = AddText(offerObject, "UnlockText");
        offer->_BuyGemsButtonOnDialog = GameObject::Create("BuyGems", offerObject);
        offer->_UnlockButtonOnDialog = GameObject::Create("Unlock", offerObject);
        ASSERT_TRUE(ui->RegisterDialog(State::UnlockByGemsOffer, offer));
        parts.purchasingPanel = panels->Find("PurchasingPanel");
        // Wire comes after all the parts are filled in. A later fixture that changes parts has to
        // call Wire again for the screen to learn of it.
        ui->Wire(parts);
        root->SetActive(true);
        world.Step(0.0);
    }
    // Runs before the world member is destroyed, so the service never refers to a PersistData that
    // is already gone.
    void TearDown() override { engine::Services::Reset<PersistData>(); }

    // Names come in sibling order, and the overlay counts as a panel. The screen places the
    // overlay right under the open panel, so with one dialog open the list is the overlay and then
    // the dialog, and back() gives the dialog.
    std::vector<std::string> OpenPanels() const {
        std::vector<std::string> open;
        for (size_t i = 0; i < panels->childCount(); ++i)
            if (panels->GetChild(i)->activeSelf()) open.push_back(panels->GetChild(i)->name());
        return open;
    }
    void Seconds(double s) { world.RunFor(s, 0.02); }
    GameObject* offerObject() const { return offer->gameObject(); }
};

TEST_F(MainScreen, EachStateOpensItsPanelWithTheOverlayAndMainClosesAll) {
    // Nothing is closed between two states, so each round also checks that the new panel replaces
    // the previous one.
    for (int s = 1; s <= 12; ++s) {
        ui->ShowState(static_cast<State>(s));
        // The name is read back from the screen, so the comparison ties the state it reports to
        // the panel it opened.
        const std::string name(StateName(ui->CurrentState()));
        EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"OverlayImage", name})) << name;
    }
    ui->DialogClose();
    EXPECT_EQ(ui->CurrentState(), State::Main);
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(MainScreen, ButtonsSetTheirStates) {
    struct Case {
        std::function<void(GameUI&)> click;
        State state;
    };
    const Case cases[] = {
        {[](GameUI& g) { g.ManagerButtonClick(); }, State::ManagerPanel},
        {[](GameUI& g) { g.UpgradeButtonClick(); }, State::UpgradePanel},
        {[](GameUI& g) { g.TravelButtonClick(); }, State::TravelPanel},
        {[](GameUI& g) { g.MenuButtonClicked(); }, State::MenuPopup},
        {[](GameUI& g) { g.InAppButtonClicked(); }, State::PurchasingPanel},
        {[](GameUI& g) { g.AchievementButtonClick(); }, State::AchievementsPanel},
        {[](GameUI& g) { g.SettingsButtonClicked(); }, State::SettingsPanel},
        {[](GameUI& g) { g.ShowLanguagesPanel(); }, State::LanguagesPanel},
    };
    for (const auto& c : cases) {
        c.click(*ui);
        EXPECT_EQ(ui->CurrentState(), c.state);
        EXPECT_EQ(OpenPanels().back(), StateName(c.state));
    }
    // Closes the last panel of the table first, so that an empty list afterwards shows that
    // SetManagerForView opened nothing.
    ui->DialogClose();
    ui->SetManagerForView();
    EXPECT_EQ(ui->CurrentState(), State::ManagerPanel);
    EXPECT_TRUE(OpenPanels().empty()) << "SetManagerForView sets the state without showing";
}

// The profits add up to 10 + 10 = 20 and the mean cycle is (2 + 8) / 2 = 5, which gives 4 per
// second. Adding the separate rates would give 5 + 1.25 = 6.25 instead.
TEST_F(MainScreen, IncomeIsPerCycleEarningsOverTheMeanCycle) {
    for (int i = 0; i < 2; ++i) {
        businesses[i]->BusinessInfo->BusinessCount = 1;
        // A business counts here when it is owned and its manager is unlocked, so both are set.
        managers[i]->ManagerInfo->ManagerUnlocked = true;
    }
    bool any = false;
    EXPECT_DOUBLE_EQ(ui->ComputeIncome(any), 4.0) << "10 per 2 s and 10 per 8 s: 20 / 5";
    EXPECT_TRUE(any);
}

TEST_F(MainScreen, HandCollectionsCountForOneFigureOnly) {
    // The figure is renewed once a second, so each wait of one second brings exactly one new
    // figure to compare.
    Seconds(1.0);
    EXPECT_EQ(ui->IncomeText()->text(), MoneyFormat::Default(0) + "/Sec");
    // Owned but without an unlocked manager, so the business earns nothing by itself and the 10 in
    // the next figure can only come from the collection by hand.
    businesses[0]->BusinessInfo->BusinessCount = 1;
    businesses[0]->CollectEarning();  // 10 by hand
    Seconds(1.0);
    EXPECT_EQ(ui->IncomeText()->text(), MoneyFormat::Default(10) + "/Sec");
    Seconds(1.0);
    // The sum collected by hand is cleared once it has been shown; otherwise the 10 would stay in
    // the figure.
    EXPECT_EQ(ui->IncomeText()->text(), MoneyFormat::Default(0) + "/Sec");
    EXPECT_EQ(ui->NextBusiness(), businesses[1]) << "the first business not yet owned";
}

TEST_F(MainScreen, UnlockOfferPriceIsKeptForTheSameBusinessAndRecomputedForAnother) {
    ledger->SetGems(41);
    ledger->SetBalance(7);
    ui->UnlockBusinessOnGems(3, businesses[1]);
    // Half of 41 is taken as a whole number: 150 + 20 = 170. The 41 gems do not cover that, so the
    // dialog offers to buy gems.
    EXPECT_EQ(offer->gemsAmount, 170) << "3 x 50 + 41 / 2";
    EXPECT_TRUE(offer->_BuyGemsButtonOnDialog->activeSelf());
    EXPECT_FALSE(offer->_UnlockButtonOnDialog->activeSelf());
    ledger->SetGems(1000);
    ui->UnlockBusinessOnGems(3, businesses[1]);
    // At 1000 gems a new calculation would give 150 + 500 = 650. The kept price stops the offer
    // from rising just because the player went and got gems.
    EXPECT_EQ(offer->gemsAmount, 170);
    EXPECT_TRUE(offer->_UnlockButtonOnDialog->activeSelf());
    ui->UnlockBusinessOnGems(2, businesses[1]);
    // Same handler but a different id, so the price is worked out afresh: 2 x 50 + 1000 / 2 = 600.
    // The number passed first decides this, not the business object.
    EXPECT_EQ(offer->gemsAmount, 600);
}

TEST_F(MainScreen, UnlockPressChargesGemsAndTheCashShownAndNeverMore) {
    struct Case {
        const char* what;
        // The cash shown when the offer opens is what the press takes, so the two balances differ
        // in the cases that test this.
        double balanceAtOpen, balanceAtPress;
        int gemsAtPress;
        // When false, the menu is opened between the offer and the press, so the screen is no
        // longer in the offer's state.
        bool stateKept;
        double balanceAfter;
        int storesAfter;
    };
    const Case cases[] = {
        {"balance grew: the difference stays", 7, 12, 1000, true, 5, 1},
        {"balance fell: pays what is left, not below zero", 7, 3, 1000, true, 0, 1},
        {"gems spent meanwhile: the store opens instead", 7, 7, 10, true, 7, 0},
        {"another dialog opened meanwhile: nothing charged", 7, 7, 1000, false, 7, 0},
    };
    for (const auto& c : cases) {
        BusinessModel& b = *businesses[1]->BusinessInfo;
        b.BusinessCount = 0;
        // No business has this id, so the offer works out its price again instead of keeping the
        // one from the previous case. At 1000 gems that is 100 + 500 = 600 in every case.
        offer->previousId = -1;
        ui->DialogClose();
        ledger->SetGems(1000);
        ledger->SetBalance(c.balanceAtOpen);
        ui->UnlockBusinessOnGems(2, businesses[1]);
        // Read before the gems change, because the press must charge the price that was on
        // display.
        const int price = offer->gemsAmount;
        ledger->SetGems(c.gemsAtPress);
        ledger->SetBalance(c.balanceAtPress);
        if (!c.stateKept) ui->MenuButtonClicked();
        ui->UnlockButtonOnDialogPressed();
        EXPECT_FALSE(offerObject()->activeSelf()) << c.what;
        // In the first case 12 - 7 leaves 5. In the second 3 - 7 would be -4, so the balance stops
        // at 0.
        EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), c.balanceAfter) << c.what;
        EXPECT_EQ(b.BusinessCount, c.storesAfter) << c.what;
        const bool charged = c.storesAfter == 1;
        EXPECT_EQ(ledger->TotalGems(), charged ? c.gemsAtPress - price : c.gemsAtPress) << c.what;
        // Only the third case gets here: 10 gems against a price of 600, with the offer's state
        // still current.
        if (c.gemsAtPress < price && c.stateKept) {
            EXPECT_TRUE(parts.purchasingPanel->activeSelf()) << c.what;
        }
    }
}

// Hours appear only when there are some, and whole days are dropped, so 25 hours read as 01:00:00.
// A time a hair below a whole second counts as that second, as 59.9996 does, while a larger
// fraction is cut: 3599.4 stays at 59:59.
TEST(WelcomeBackTexts, TimeAwayReadsAsATimeOfDay) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {60, "01:00"},      {600, "10:00"}, {3725, "01:02:05"}, {25 * 3600, "01:00:00"},
        {59.9996, "01:00"}, {0, "00:00"},   {3599.4, "59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUI::FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

TEST_F(MainScreen, WelcomeBackOpensCoversTheCloseControlAndDoublesOnReward) {
    ledger->SetBalance(1500);  // the load has already credited the idle earnings
    // The balance is set beforehand because the dialog only reports the earnings; opening it adds
    // nothing.
    ui->WelcomeBack(3725, 1500);
    EXPECT_EQ(welcome->OfflineTimetext->text(), "01:02:05");
    EXPECT_EQ(welcome->OfflineEarningText->text(), MoneyFormat::Default(1500));
    EXPECT_EQ(OpenPanels().back(), "WelcomeBackPanel");
    EXPECT_TRUE(welcome->CrossCoverImage->activeSelf());
    // The two waits put the end of the cover between 4.9 and 5.1 seconds after opening.
    Seconds(4.9);
    EXPECT_TRUE(welcome->CrossCoverImage->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(welcome->CrossCoverImage->activeSelf());
    ui->GiveReward();
    EXPECT_EQ(welcome->OfflineEarningText->text(), MoneyFormat::Default(3000));
    // The reward pays the same 1500 once more on top of the balance. The button is then disabled,
    // so it cannot be pressed for a third share.
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 3000);
    EXPECT_FALSE(welcome->DoubleRewrdWelcomButton->interactable());
}

}  // namespace

namespace {

// A dialog that counts how often the main screen told it that it opened.
class CountingDialog : public DialogPanel {
public:
    int opened = 0;
    // The back key asks for this through CanClose; a test sets it to false to hold the dialog
    // open.
    bool closable = true;
    void Opened() override { ++opened; }
    bool CanClose() const override { return closable; }
};

struct DialogRegistry : MainScreen {
    // Puts the dialog among the panels but does not register it, so a test can choose the state
    // and check the result of RegisterDialog.
    CountingDialog* AddDialog(const char* name) {
        return GameObject::Create(name, panels)->AddComponent<CountingDialog>();
    }
    // The open panels, whatever their order among the panels.
    std::set<std::string> Open() const {
        const auto open = OpenPanels();
        return {open.begin(), open.end()};
    }
};

TEST_F(DialogRegistry, OneDialogPerStateAndAPanelOfTheStatesNameOnlyWithoutOne) {
    struct Case {
        const char* what;
        State state;
        std::vector<const char*> dialogs;  // registered for the state, in this order
        // The expected result for the dialog at the same position in dialogs, so the two lists
        // must have the same length.
        std::vector<bool> registered;
        // Renames the panel that bears the state's name, so that the lookup by name fails as well.
        bool renameNamedPanel;
        std::set<std::string> open;
    };
    const Case cases[] = {
        {"no dialog: the panel named after the state",
         State::SettingsPanel,
         {},
         {},
         false,
         {"SettingsPanel", "OverlayImage"}},
        {"a registered dialog, not the panel of that name",
         State::AchievementsPanel,
         {"Awards"},
         {true},
         false,
         {"Awards", "OverlayImage"}},
        {"a second dialog for the state is refused",
         State::LanguagesPanel,
         {"Languages", "Other"},
         {true, false},
         false,
         {"Languages", "OverlayImage"}},
        {"neither: nothing opens and the overlay stays hidden", State::AdsPopup, {}, {}, true, {}},
    };
    // Dialogs made in one case stay registered in the next, so each case has to use a state of its
    // own.
    for (const auto& c : cases) {
        std::vector<CountingDialog*> made;
        for (size_t i = 0; i < c.dialogs.size(); ++i) {
            made.push_back(AddDialog(c.dialogs[i]));
            EXPECT_EQ(ui->RegisterDialog(c.state, made.back()), c.registered[i]) << c.what;
        }
        if (c.renameNamedPanel) panels->Find(StateName(c.state))->SetName("Elsewhere");
        ui->ShowState(c.state);
        EXPECT_EQ(Open(), c.open) << c.what;
        // A dialog that was accepted hears of its opening exactly once; one that was refused hears
        // nothing.
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i]->opened, c.registered[i] ? 1 : 0) << c.what;
        ui->DialogClose();
    }
}

TEST_F(DialogRegistry, TheSameDialogMayRegisterAgainAndAGoneOneMayBeReplaced) {
    CountingDialog* first = AddDialog("Settings");
    ASSERT_TRUE(ui->RegisterDialog(State::SettingsPanel, first));
    EXPECT_TRUE(ui->RegisterDialog(State::SettingsPanel, first));
    GameObject::Destroy(first->gameObject());
    // The destroyed dialog is gone after this step, which frees its state for another dialog.
    world.Step(0.02);
    CountingDialog* second = AddDialog("Settings2");
    EXPECT_TRUE(ui->RegisterDialog(State::SettingsPanel, second));
    EXPECT_EQ(ui->DialogFor(State::SettingsPanel), second);
    EXPECT_FALSE(ui->RegisterDialog(State::Main, second)) << "Main is no dialog";
}

TEST_F(DialogRegistry, AnOpenDialogThatGoesAwayTakesTheOverlayWithIt) {
    CountingDialog* settings = AddDialog("Settings");
    CountingDialog* travel = AddDialog("Travel");
    ui->RegisterDialog(State::SettingsPanel, settings);
    ui->RegisterDialog(State::TravelPanel, travel);

    // A dialog that is not the open one goes: the open one stays.
    ui->TravelButtonClick();
    GameObject::Destroy(settings->gameObject());
    world.Step(0.02);
    EXPECT_EQ(ui->CurrentState(), State::TravelPanel);
    EXPECT_EQ(Open(), (std::set<std::string>{"Travel", "OverlayImage"}));

    // The open one goes: nothing is left to close, so the screen goes back to the main state.
    GameObject::Destroy(travel->gameObject());
    // Within this one step the dialog goes away and the screen notices it, without a call to
    // DialogClose.
    world.Step(0.02);
    EXPECT_EQ(ui->CurrentState(), State::Main);
    EXPECT_TRUE(Open().empty()) << "an overlay with no dialog would take every tap";
    ui->TravelButtonClick();
    EXPECT_EQ(Open(), (std::set<std::string>{"TravelPanel", "OverlayImage"}))
        << "the scene's panel of that name, once the dialog is gone";
}

TEST_F(DialogRegistry, TheBackKeyClosesTheDialogOnTopWhenItMayClose) {
    // The key press alone changes nothing; the screen acts on it during the step that follows.
    auto back = [this] {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        world.Step(0.02);
    };
    // Placed beside the panels and not among them, so it does not show up in Open() and is checked
    // through its own activeSelf.
    auto* milestone = GameObject::Create("MileStoneDialog", panels->parent());
    milestone->SetActive(false);
    parts._mileStoneDialog = milestone;
    ui->Wire(parts);

    // At the main screen there is nothing to close.
    back();
    EXPECT_EQ(ui->CurrentState(), State::Main);

    // A dialog that says it may not close yet stays.
    CountingDialog* settings = AddDialog("Settings");
    ui->RegisterDialog(State::SettingsPanel, settings);
    settings->closable = false;
    ui->SettingsButtonClicked();
    // The press is refused, yet it does not fall through to anything else: the dialog and its
    // state remain.
    back();
    EXPECT_EQ(ui->CurrentState(), State::SettingsPanel);
    settings->closable = true;

    // A dialog shown directly over it goes first, then the dialog itself.
    ui->ShowMileStoneDialog();
    back();
    EXPECT_FALSE(milestone->activeSelf());
    EXPECT_EQ(Open(), (std::set<std::string>{"Settings", "OverlayImage"}));
    back();
    EXPECT_EQ(ui->CurrentState(), State::Main);
    EXPECT_TRUE(Open().empty());

    // The welcome back waits for its cover to go.
    ledger->SetBalance(1500);
    ui->WelcomeBack(600, 1500);
    back();
    EXPECT_EQ(ui->CurrentState(), State::WelcomeBackPanel) << "the close control is still covered";
    // Longer than the 5 seconds the cover stays, after which the dialog allows closing.
    Seconds(5.1);
    back();
    EXPECT_EQ(ui->CurrentState(), State::Main);

    // The unlock offer is shown directly: the back key hides it, and a later press charges nothing.
    businesses[1]->BusinessInfo->BusinessCount = 0;
    ledger->SetGems(1000);
    ui->UnlockBusinessOnGems(2, businesses[1]);
    ASSERT_TRUE(offerObject()->activeSelf());
    back();
    EXPECT_FALSE(offerObject()->activeSelf());
}

}  // namespace

namespace {

// ---- the stack of what is open ----

struct OpenStackTest : DialogRegistry {
    GameObject* milestone = nullptr;
    int backOnMain = 0;
    // The event is static and the lambda captures this fixture. The scoped connection ends with
    // the fixture, so a later back press cannot call into a destroyed test.
    engine::ScopedConnection backListener;

    void SetUp() override {
        // Has to come first: the lines below use the panels and the parts it creates.
        DialogRegistry::SetUp();
        milestone = GameObject::Create("MileStoneDialog", panels->parent());
        milestone->SetActive(false);
        parts._mileStoneDialog = milestone;
        ui->Wire(parts);
        backListener = GameUI::OnBackOnMainScreen.Connect([this] { ++backOnMain; });
    }
    void TearDown() override {
        // The capture layer is static as well and may still point to a panel of this test's world.
        engine::EventSystem::ReleaseCapture();
        DialogRegistry::TearDown();
    }
    void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        world.Step(0.02);
    }
    // An empty stack gives an empty name, so a failed comparison prints text instead of following
    // a null pointer.
    std::string Top() {
        GameObject* top = ui->TopOpen();
        return top ? top->name() : "";
    }
    // The overlay lies right under the given panel.
    bool OverlayUnder(const char* name) const {
        GameObject* overlay = panels->Find("OverlayImage");
        GameObject* panel = panels->Find(name);
        // Being active is not enough: the overlay must also be the sibling directly before the
        // panel, since later siblings are drawn over earlier ones. An overlay at index 4 belongs
        // to the panel at index 5.
        return overlay->activeSelf() && overlay->GetSiblingIndex() + 1 == panel->GetSiblingIndex();
    }
};

TEST_F(OpenStackTest, OpensInOrderAndClosesFromTheTop) {
    ui->SettingsButtonClicked();
    // Unlike ShowState, which replaces the open panel, this one leaves the settings open
    // underneath, so the count goes to 2.
    ui->OpenStateOnTop(State::PurchasingPanel);
    EXPECT_EQ(ui->OpenCount(), 2u);
    EXPECT_EQ(Top(), "PurchasingPanel");
    EXPECT_EQ(ui->CurrentState(), State::PurchasingPanel);
    EXPECT_TRUE(OverlayUnder("PurchasingPanel")) << "what lies under the top is dimmed, the top is not";
    // Input is limited to the top panel, and this layer has to move with every opening and
    // closing. It is null again once the stack is empty.
    EXPECT_EQ(engine::EventSystem::CaptureLayer(), panels->Find("PurchasingPanel"));

    ui->ShowMileStoneDialog();
    EXPECT_EQ(Top(), "MileStoneDialog");
    EXPECT_TRUE(OverlayUnder("PurchasingPanel")) << "a dialog shown over everything brings its own dim";

    // Three dialogs are open, so three presses follow. Each one removes only the top, and the
    // overlay and the state move to the panel that is uncovered.
    Back();
    EXPECT_EQ(Top(), "PurchasingPanel");
    Back();
    EXPECT_EQ(Top(), "SettingsPanel");
    EXPECT_EQ(ui->CurrentState(), State::SettingsPanel) << "the state follows the panel on top";
    EXPECT_TRUE(OverlayUnder("SettingsPanel"));
    Back();
    EXPECT_EQ(ui->OpenCount(), 0u);
    EXPECT_EQ(ui->CurrentState(), State::Main);
    EXPECT_FALSE(panels->Find("OverlayImage")->activeSelf());
    EXPECT_EQ(engine::EventSystem::CaptureLayer(), nullptr);
    EXPECT_EQ(backOnMain, 0) << "every press closed a dialog, none asked to leave";
}

TEST_F(OpenStackTest, TheBackKeyOnTheMainScreenGoesToItsHookOnce) {
    Back();
    EXPECT_EQ(backOnMain, 1);
    EXPECT_EQ(ui->CurrentState(), State::Main);
    ui->MenuButtonClicked();
    Back();
    EXPECT_EQ(backOnMain, 1) << "the press closed the menu: it does not also reach the main screen";
    EXPECT_EQ(ui->OpenCount(), 0u);
    Back();
    EXPECT_EQ(backOnMain, 2);
}

TEST_F(OpenStackTest, AStateDialogReplacesThePanelsButStaysUnderADialogShownOverEverything) {
    ui->SettingsButtonClicked();
    ui->OpenStateOnTop(State::PurchasingPanel);
    ui->ShowMileStoneDialog();
    ledger->SetBalance(1500);
    ui->WelcomeBack(600, 1500);  // a return from a pause while all that was open
    EXPECT_EQ(Top(), "MileStoneDialog");
    EXPECT_EQ(Open(), (std::set<std::string>{"WelcomeBackPanel", "OverlayImage"}));
    // The settings and purchasing panels have left the stack; the welcome dialog and the milestone
    // dialog remain, with the milestone still on top although it was opened earlier.
    EXPECT_EQ(ui->OpenCount(), 2u);
}

TEST_F(OpenStackTest, SomethingHiddenByOtherMeansLeavesTheStack) {
    ui->TravelButtonClick();
    ui->ShowMileStoneDialog();
    // Hidden behind the screen's back, without CloseTop or the back key. The screen finds out in
    // the next step and drops it from the stack.
    milestone->SetActive(false);
    world.Step(0.02);
    EXPECT_EQ(Top(), "TravelPanel");
    EXPECT_EQ(engine::EventSystem::CaptureLayer(), panels->Find("TravelPanel"));
}

TEST_F(OpenStackTest, TheCloseControlOfADialogOverAnotherClosesItAlone) {
    ui->SettingsButtonClicked();
    ui->OpenStateOnTop(State::PurchasingPanel);
    ui->CloseTop();
    EXPECT_EQ(Top(), "SettingsPanel");
    ui->CloseTop();
    EXPECT_EQ(ui->OpenCount(), 0u);
    EXPECT_EQ(ui->CurrentState(), State::Main);
}

}  // namespace

namespace {

struct BoostCase {
    const char* name;
    bool running;
    float timer;
    float factor;
    const char* text;  // nullptr: the countdown is hidden
};

class BoostDisplay : public ::testing::TestWithParam<BoostCase> {};

// The income routine's second: the boost's factor and time left, only while one runs.
TEST_P(BoostDisplay, ShowsTheFactorAndTheTimeLeftOnlyWhileABoostRuns) {
    const BoostCase& c = GetParam();
    // Declared before the world, so it is destroyed after it.
    engine::ServiceScope services;
    engine::World world{std::make_unique<engine::ManualClock>()};
    auto* screen = GameObject::Create("Screen");
    auto* offers = screen->AddComponent<TimedOffers>();
    offers->profitImage = GameObject::Create("ProfitImage", screen);
    offers->ProfitText = offers->profitImage->AddComponent<engine::Text>();
    // Starts from the opposite of the expected result, so ShowBoost has to change the image in
    // every case and cannot pass by doing nothing.
    offers->profitImage->SetActive(!c.running);
    // A static value shared by all tests, so every case sets its own, including the one without a
    // boost.
    AdsManager::OverAllProfitMultiplier = c.factor;
    offers->_isGettingAdsProfit = c.running;
    offers->Timer = c.timer;
    offers->ShowBoost();
    EXPECT_EQ(offers->profitImage->activeSelf(), c.text != nullptr);
    if (c.text) {
        EXPECT_EQ(offers->ProfitText->text(), c.text);
    }
}

// The time left is cut to whole seconds: 59.5 reads 00:59 and 3599.5 reads 59:59. 75 minutes are
// 4500 seconds, or 01:15:00.
INSTANTIATE_TEST_SUITE_P(Seconds, BoostDisplay,
                         ::testing::Values(BoostCase{"None", false, 0, 1, nullptr},
                                           BoostCase{"TwoMinutes", true, 120, 2, "2X 02:00"},
                                           BoostCase{"PartOfASecondLeft", true, 59.5f, 3, "3X 00:59"},
                                           // An hour or more shows its hours: 75 minutes never reads 15:00.
                                           BoostCase{"SeventyFiveMinutes", true, 75 * 60, 2, "2X 01:15:00"},
                                           BoostCase{"JustUnderAnHour", true, 3599.5f, 2, "2X 59:59"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- the leaderboard button ------------------------------------------------------------

namespace {

struct LeaderboardButton : MainScreen {
    engine::ServiceScope scope;
    std::shared_ptr<platform::ScriptedPlayGames> playGames = std::make_shared<platform::ScriptedPlayGames>();
    std::shared_ptr<servicestest::FakeDevice> device = std::make_shared<servicestest::FakeDevice>();

    void SetUp() override {
        // Both services are registered before the base SetUp, because that one steps the world and
        // the screen activates the play games service when it starts.
        engine::Services::Set<platform::PlayGamesService>(playGames);
        engine::Services::Set<platform::DeviceHelper>(device);
        MainScreen::SetUp();
    }
    // The first business managed, earning `perSecond` on its own; the income routine has run.
    void Earning(double perSecond) {
        BusinessModel& b = *businesses[0]->BusinessInfo;
        b.BusinessCount = 1;
        // One cycle has to bring the rate times its length: for 12.9 per second and a 2 second
        // cycle that is 25.8. With only this business earning, the mean cycle is its own, so the
        // income comes out as 12.9 again.
        b.BaseProfit = perSecond * static_cast<double>(b.TimerInSeconds);
        *managers[0]->ManagerInfo = ManagerModel{1, 1, "M", 1.0f, true, 0};
        // A little over one second, so that the income routine has renewed its figure before the
        // button is pressed.
        Seconds(1.05);
    }
    std::string Board() const { return GoogleGameCenter::leaderboard_earnings_per_second(); }
};

TEST_F(LeaderboardButton, TheMainScreenActivatesTheService) {
    EXPECT_EQ(playGames->ActivateCount(), 1);
}

struct PressCase {
    const char* name;
    double perSecond;
    int64_t submitted;
};

class SignedInPress : public LeaderboardButton, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SignedInPress, SubmitsTheIncomeCutToAWholeNumberThenShowsTheBoard) {
    playGames->SetSignedIn(true);
    Earning(GetParam().perSecond);
    engine::LogCapture log;
    ui->AchievementButtonClicked();
    EXPECT_TRUE(log.Contains("Already SignedIn"));
    // 12.9 is cut to 12, not rounded to 13. 1e30 does not fit an int64_t, and converting it
    // directly would be undefined, so the largest value is submitted instead.
    EXPECT_EQ(playGames->ScoreReports(),
              (std::vector<platform::ScriptedPlayGames::ScoreReport>{{Board(), GetParam().submitted}}));
    EXPECT_EQ(playGames->LeaderboardsShown(), (std::vector<std::string>{Board()}));
    EXPECT_TRUE(playGames->SignIns().empty());
    EXPECT_TRUE(device->toasts.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SignedInPress,
                         ::testing::Values(PressCase{"a_fraction", 12.9, 12},
                                           PressCase{"past_the_range_of_a_long", 1e30,
                                                     std::numeric_limits<int64_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardButton, ASignedOutPressOnlySignsInAndSaysSoAndTheNextOneSubmits) {
    struct Case {
        const char* what;
        bool works;
        bool atOnce;
        // Built from the same localised texts the screen uses, so a change of wording does not
        // break the test.
        std::string toast;
    };
    const Case cases[] = {
        {"the desktop's sign-in, at once", true, true,
         LocalisedText(GameConstants::LEADERBOARD_DIA_NOWSIGNEDIN, {"player"})},
        {"a sign-in that answers later", true, false,
         LocalisedText(GameConstants::LEADERBOARD_DIA_NOWSIGNEDIN, {"player"})},
        {"a sign-in that fails", false, true, LocalisedText(GameConstants::LEADERBOARD_DIA_SIGNINFAILED)},
    };
    Earning(12.9);
    for (const Case& c : cases) {
        // A new service for each case starts signed out with empty lists, so the counts below
        // belong to this case alone. The device is shared, which is why its toasts are cleared
        // separately.
        playGames = std::make_shared<platform::ScriptedPlayGames>();
        engine::Services::Set<platform::PlayGamesService>(playGames);
        playGames->FailSignIn(!c.works);
        playGames->SignInAtOnce(c.atOnce);
        device->toasts.clear();
        engine::LogCapture log;
        ui->AchievementButtonClicked();
        // This gives the late sign-in its answer. Until then that case has no result, so the toast
        // can be checked only after this call.
        playGames->FinishSignIn();
        EXPECT_TRUE(log.Contains("Already BeginSigningIn")) << c.what;
        EXPECT_EQ(playGames->SignIns(), (std::vector<platform::SignIn>{platform::SignIn::Interactive}))
            << c.what;
        EXPECT_TRUE(playGames->ScoreReports().empty())
            << c.what << ": the press that signs in submits nothing";
        EXPECT_TRUE(playGames->LeaderboardsShown().empty()) << c.what;
        EXPECT_EQ(device->toasts, (std::vector<std::string>{c.toast})) << c.what;
        EXPECT_EQ(ui->CurrentState(), State::Main) << c.what;

        ui->AchievementButtonClicked();
        // After a successful sign-in the second press submits one score. After a failed one it
        // still submits nothing, because the player remains signed out.
        EXPECT_EQ(playGames->ScoreReports().size(), c.works ? 1u : 0u) << c.what << ": the next press";
    }
}

}  // namespace
