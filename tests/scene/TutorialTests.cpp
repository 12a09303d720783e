// The tutorial in the game scene, played with taps at its controls: its steps and what starts
// them (the balance thresholds, the collect count), the locks and the hidden panels and their
// end, hints that wait for a clear screen, a quit at every step, saves from before it, and the
// bird lesson with the tutorial bee.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/creatures/TutorailBirdController.h"
#include "game/screen/GameUI.h"
#include "game/tutorial/HintPlacement.h"
#include "game/tutorial/RandomRewardTutorial.h"
#include "game/tutorial/TutorialHandler.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/TutorialPlayer.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::GameHandler;
using game::kNo;
using game::kYes;
using game::TutorialHandler;
namespace Prefs = game::Prefs;
using scene::testing::TutorialPlayer;

constexpr double kFrame = 1.0 / 60.0;

std::string Text(const game::StringPref& p) {
    return PlayerPrefs::GetString(p.key, p.absent);
}
int Int(const game::IntPref& p) {
    return PlayerPrefs::GetInt(p.key, p.absent);
}

struct Tutorial : scene::testing::GameSceneTest {
    // A first start past the consent screen and the languages dialog, which come before the
    // tutorial's first hint.
    void SetUp() override {
        tutorialDone = false;
        engine::Random::InitState(17);
        Prepare();
        PlayerPrefs::SetInt(Prefs::consentValue.key, 2);
        PlayerPrefs::SetInt(Prefs::languageDialogShowed.key, 1);
        Open();
    }
    TutorialHandler& Handler() const { return *world->FindObjectOfType<TutorialHandler>(); }
    GameHandler& Ledger() const { return *GameHandler::instance; }
    GameObject* Hint(std::string_view field) const {
        return Find("GameUI/TutorialHints/" + std::string(field));
    }
    bool HintUp(std::string_view field) const { return Hint(field)->activeSelf(); }
    // What a player sees: the hint, with nothing open over it.
    bool HintSeen(std::string_view field) const { return Hint(field)->activeInHierarchy(); }
    static std::string B(int n, std::string_view rest) { return TutorialPlayer::BusinessPath(n, rest); }
    bool Takes(std::string_view path) const {
        return Find(path)->GetComponent<engine::Image>()->raycastTarget;
    }
    bool ManagerButtonTakesTaps() const { return Takes("GameUI/BottomBar/ManagersButton"); }
    bool UpgradeButtonTakesTaps() const { return Takes(B(1, "PurchasedPanel/BigPanel/BuyButton")); }
    bool CollectButtonInteractable() const {
        return Find(B(1, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"))
            ->GetComponent<engine::Button>()
            ->interactable();
    }
    // The third business is never bought here: its purchase panel shows unless hidden.
    bool PanelsHidden() const { return !Find(B(3, "PurchasePanel"))->activeSelf(); }
    bool TreeShown() const { return Find("GameUI/MoneyTree")->activeInHierarchy(); }
    // Buys the first business and waits for its first cycle.
    void BuyFirst() {
        Seconds(1.1);
        Tap(B(1, "PurchasePanel/BuyBusinessButton"));
        Seconds(2.0);
    }
    // One collect through the control the tutorial asks for.
    void Collect() {
        if (!Find(B(1, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"))->activeInHierarchy())
            Seconds(2.0);
        if (CollectButtonInteractable())
            Tap(B(1, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
        else
            Tap(B(1, "PurchasedPanel/BigPanel/Picture"));
        Seconds(0.1);
    }
    void Restart() {
        Close();
        Open();
    }
};

// ---- the first start ----

TEST_F(Tutorial, AFreshInstallShowsTheBuyHintAfterOneSecondWithTheLocksAndHiddenPanels) {
    Seconds(0.9);
    EXPECT_FALSE(HintUp("buyBussinessArrow"));
    Seconds(0.2);
    EXPECT_TRUE(HintSeen("buyBussinessArrow"));
    EXPECT_FALSE(ManagerButtonTakesTaps());
    EXPECT_FALSE(UpgradeButtonTakesTaps());
    EXPECT_TRUE(Find("GameUI/BottomBar/ManagersButton/TutorialLock")->activeSelf()) << "and says so";
    EXPECT_TRUE(PanelsHidden());
    EXPECT_TRUE(Find(B(1, "PurchasePanel"))->activeSelf()) << "the first business is for sale";
    EXPECT_FALSE(TreeShown());
    EXPECT_FALSE(Find("GameUI/Meadow/RewardBirds")->activeSelf()) << "no reward birds before their lesson";
}

// The hint points at the buy control itself, arrow tip on its edge, text beside it.
TEST_F(Tutorial, TheHintPointsAtItsControlWhereverTheColumnIsScrolled) {
    Seconds(1.1);
    Tap(B(1, "PurchasePanel/BuyBusinessButton"));
    Seconds(3.1);
    ASSERT_TRUE(HintSeen("collectRevenueArrow"));
    auto* place = Hint("collectRevenueArrow")->GetComponent<game::HintPlacement>();
    auto* scroll = Find("GameUI/BusinessColumn")->GetComponent<engine::ScrollView>();
    const GameObject* target = Find(B(1, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
    const engine::Rect view = Find("GameUI/BusinessColumn")->transform.WorldRect();
    for (float at : {1.0f, 0.995f, 0.98f, 0.5f, 0.0f}) {
        scroll->SetVerticalNormalizedPosition(at);
        world->Step(kFrame);
        const engine::Rect r = target->transform.WorldRect();
        const float cy = r.y + r.h * 0.5f;
        const auto aim = place->AimNow();
        EXPECT_FLOAT_EQ(aim.tip.x, r.x + r.w * 0.5f) << at;
        if (cy >= view.y && cy <= view.y + view.h) {
            EXPECT_FLOAT_EQ(aim.tip.y, place->above ? r.y : r.y + r.h)
                << at << ": on the control's near edge";
            EXPECT_EQ(aim.pointsDown, place->above);
        } else {
            EXPECT_FLOAT_EQ(aim.tip.y, view.y) << at << ": scrolled away, at the column's top";
            EXPECT_FALSE(aim.pointsDown) << "pointing after it";
        }
        const engine::Rect arrow = place->arrow->transform.WorldRect();
        EXPECT_NEAR(arrow.x + arrow.w * 0.5f, aim.tip.x, 0.5f);
        const engine::Rect bubble = place->bubble->transform.WorldRect();
        EXPECT_GE(bubble.x, 0.0f);
        EXPECT_LE(bubble.x + bubble.w, 720.0f);
    }
}

// ---- the steps and what starts them ----

struct CollectCase {
    int collects;
    const char* hint;  // the one shown 3 s later
    bool collectButton;
    const char* collectCounter;
    bool managerTaps;
};

struct Collects : Tutorial, ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collects, TheManagerStepBeginsAtTheThirdCollect) {
    const CollectCase& c = GetParam();
    BuyFirst();
    for (int i = 0; i < c.collects; ++i) Collect();
    Seconds(3.1);
    for (const char* h : {"collectRevenueArrow", "collectRevenueOnBuilding", "unlockManger"})
        EXPECT_EQ(HintUp(h), std::string(h) == c.hint) << h;
    EXPECT_EQ(CollectButtonInteractable(), c.collectButton);
    EXPECT_EQ(Text(Prefs::collectCounter), c.collectCounter);
    EXPECT_EQ(ManagerButtonTakesTaps(), c.managerTaps);
    EXPECT_FALSE(UpgradeButtonTakesTaps());
}

INSTANTIATE_TEST_SUITE_P(MaxRepeatCount3, Collects,
                         ::testing::Values(CollectCase{0, "collectRevenueArrow", true, "No", false},
                                           CollectCase{1, "collectRevenueArrow", true, "No", false},
                                           CollectCase{2, "collectRevenueOnBuilding", false, "No", false},
                                           CollectCase{3, "unlockManger", false, "Yes", true}),
                         [](const auto& info) { return std::to_string(info.param.collects) + "Collects"; });

struct BalanceCase {
    const char* name;
    bool treeUnlocked;  // the upgrade lesson is over
    double balance;
    bool upgradeHint;
    bool secondTutorial;
};

struct Balances : Tutorial, ::testing::WithParamInterface<BalanceCase> {};

TEST_P(Balances, StartTheStepsThatWaitForCash) {
    const BalanceCase& c = GetParam();
    if (c.treeUnlocked) {
        BuyFirst();
        Ledger().SetBalance(40.0);
        world->Step(kFrame);
        Seconds(1.3);
        Tap(B(1, "PurchasedPanel/BigPanel/BuyButton"));
        ASSERT_TRUE(TreeShown());
    }
    Ledger().SetBalance(c.balance);
    world->Step(kFrame);
    Seconds(1.3);
    EXPECT_EQ(HintUp("upgradeBussinessArrow"), c.upgradeHint);
    EXPECT_EQ(Text(Prefs::tutorialShowed), c.upgradeHint || c.treeUnlocked ? kYes : kNo);
    EXPECT_EQ(Int(Prefs::showSecondBusinessTutorial), c.secondTutorial ? 1 : 0);
    EXPECT_EQ(HintUp("secondBusinessBuyArrow"), c.secondTutorial);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Balances,
                         ::testing::Values(BalanceCase{"Exactly35", false, 35.0, true, false},
                                           BalanceCase{"Just34_99", false, 34.99, false, false},
                                           BalanceCase{"Exactly133BeforeTheTree", false, 133.0, true, false},
                                           BalanceCase{"Exactly133AfterTheTree", true, 133.0, false, true},
                                           BalanceCase{"Just132_99AfterTheTree", true, 132.99, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole first tutorial as the hints lead: its end gives the panels back, and the upgrade
// lesson brings out the money tree, whose arrow goes after four seconds.
TEST_F(Tutorial, TheEndGivesThePanelsBackAndTheUpgradeShowsTheTree) {
    BuyFirst();
    for (int i = 0; i < 3; ++i) Collect();
    Ledger().SetBalance(35.0);
    world->Step(kFrame);
    EXPECT_TRUE(UpgradeButtonTakesTaps());
    EXPECT_FALSE(PanelsHidden());
    EXPECT_EQ(Int(Prefs::activePurchaseOnceOnly), 1);
    EXPECT_FALSE(TreeShown()) << "until the upgrade is bought";
    Seconds(1.3);
    ASSERT_TRUE(HintUp("upgradeBussinessArrow"));
    Tap(B(1, "PurchasedPanel/BigPanel/BuyButton"));
    EXPECT_FALSE(HintUp("upgradeBussinessArrow"));
    EXPECT_TRUE(TreeShown());
    EXPECT_TRUE(HintUp("moneyTreeArrow"));
    Seconds(4.1);
    EXPECT_FALSE(HintUp("moneyTreeArrow"));
    EXPECT_TRUE(CollectButtonInteractable());
}

// ---- mends: a tutorial cut short, and dismissed hints ----

// One early windfall reaches 35 before the collect lessons are done: the tutorial ends with
// every lock undone and every panel back.
TEST_F(Tutorial, ReachingTheUpgradeEarlyLeavesNothingLocked) {
    BuyFirst();
    Collect();
    Collect();
    ASSERT_FALSE(CollectButtonInteractable());
    Ledger().SetBalance(50.0);
    world->Step(kFrame);
    EXPECT_TRUE(ManagerButtonTakesTaps());
    EXPECT_TRUE(UpgradeButtonTakesTaps());
    EXPECT_FALSE(Find("GameUI/BottomBar/ManagersButton/TutorialLock")->activeSelf());
    EXPECT_FALSE(Find(B(1, "PurchasedPanel/BigPanel/BuyButton/TutorialLock"))->activeSelf());
    EXPECT_TRUE(CollectButtonInteractable());
    Seconds(3.1);
    EXPECT_FALSE(HintUp("collectRevenueOnBuilding")) << "its lesson is over";
    EXPECT_FALSE(HintUp("unlockManger"));
    EXPECT_FALSE(PanelsHidden());
    Tap(B(1, "PurchasedPanel/BigPanel/BuyButton"));
    EXPECT_TRUE(TreeShown());
    // A collect of the over lessons locks nothing again.
    Seconds(2.0);
    Collect();
    Seconds(5.0);
    EXPECT_TRUE(CollectButtonInteractable());
}

// The unlock offer can sell a business whose panel the tutorial hides: it shows as bought when
// the panels come back.
TEST_F(Tutorial, ABusinessBoughtWhileHiddenShowsAsBoughtWhenThePanelsReturn) {
    BuyFirst();
    Ledger().SetGems(1000);
    Ledger().SetBalance(20.0);
    game::GameUI::instance->UnlockBusinessOnGems(2, Business(1));
    world->Step(kFrame);
    game::GameUI::instance->UnlockButtonOnDialogPressed();
    world->Step(kFrame);
    game::GameUI::instance->CloseAll();
    world->Step(kFrame);
    ASSERT_GT(Business(1)->BusinessInfo->BusinessCount, 0);
    Ledger().SetBalance(40.0);
    world->Step(kFrame);
    EXPECT_FALSE(Find(B(2, "PurchasePanel"))->activeSelf());
    EXPECT_TRUE(Find(B(2, "PurchasedPanel"))->activeSelf());
}

TEST_F(Tutorial, AHideCancelsAShowStillWaiting) {
    Handler().ShowunlockManger(true);
    Seconds(1.0);
    Handler().ShowunlockManger(false);
    Seconds(2.0);
    EXPECT_FALSE(HintUp("unlockManger"));
}

// ---- nothing shows under a screen ----

struct Opener {
    const char* name;
    void (*open)(Tutorial&);
};

struct UnderAScreen : Tutorial, ::testing::WithParamInterface<Opener> {};

TEST_P(UnderAScreen, AHintWaitsWhileAnythingIsOpenAndNoTapReachesTheColumnThroughIt) {
    GetParam().open(*this);
    world->Step(kFrame);
    ASSERT_GT(game::GameUI::instance->OpenCount(), 0u);
    Seconds(2.0);
    EXPECT_TRUE(HintUp("buyBussinessArrow")) << "its time has come";
    EXPECT_FALSE(HintSeen("buyBussinessArrow")) << "but not under the screen";
    events.TapObject(Find(B(1, "PurchasePanel/BuyBusinessButton")));
    world->Step(kFrame);
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 0) << "the tap stays on the screen";
    EXPECT_EQ(Text(Prefs::tutorialArrowShowed), kNo);
    while (game::GameUI::instance->OpenCount() > 0) {
        game::GameUI::instance->CloseTop();
        world->Step(kFrame);
    }
    Seconds(0.5);
    EXPECT_TRUE(HintSeen("buyBussinessArrow"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UnderAScreen,
    ::testing::Values(Opener{"TheSettings", [](Tutorial& t) { t.Tap("GameUI/TopBar/SettingsButton"); }},
                      Opener{"TheLanguagesDialog",
                             [](Tutorial&) { game::GameUI::instance->ShowLanguagesPanel(); }},
                      Opener{"TheStoreOverTheLanguages",
                             [](Tutorial&) {
                                 game::GameUI::instance->ShowLanguagesPanel();
                                 game::GameUI::instance->OpenStore();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first start's screens come in their order, consent, then the languages dialog, then the
// tutorial's first hint, each once the one before it has gone.
TEST_F(Tutorial, AtTheFirstStartTheHintComesAfterTheConsentScreenAndTheLanguagesDialog) {
    Close();
    PlayerPrefs::DeleteKey(Prefs::consentValue.key);
    PlayerPrefs::DeleteKey(Prefs::languageDialogShowed.key);
    Open();
    Seconds(2.0);
    ASSERT_TRUE(Find("ConsentScreen") && Find("ConsentScreen")->activeInHierarchy());
    EXPECT_FALSE(HintSeen("buyBussinessArrow"));
    for (int i = 0; i < 300 && !Find("ConsentScreen/Card/Content/AcceptButton")->activeInHierarchy(); ++i)
        world->Step(kFrame);  // the privacy text comes first
    Tap("ConsentScreen/Card/Content/AcceptButton");
    Seconds(2.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::LanguagesPanel);
    EXPECT_FALSE(HintSeen("buyBussinessArrow")) << "not under the languages dialog";
    game::GameUI::instance->CloseTop();
    Seconds(0.5);
    EXPECT_EQ(game::GameUI::instance->OpenCount(), 0u);
    EXPECT_TRUE(HintSeen("buyBussinessArrow"));
}

// ---- a quit at every step ----

// Quit after the player reached step k (the k-th hint shown), start again and follow the hints:
// the game goes on from where it was, and the tutorial runs to the bird lesson's end with
// nothing locked or hidden on the way.
struct QuitCase {
    const char* hint;               // quit once this hint has shown
    const char* shownAfterRestart;  // what the restart points at within a few seconds, "" for none
    bool saveLost = false;          // a crash before the save was written: the preferences are ahead
};

struct QuitAtEveryStep : Tutorial, ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAtEveryStep, ResumesOrSkipsTheStepAndRunsToTheEnd) {
    const QuitCase& c = GetParam();
    {
        TutorialPlayer player(*world, events);
        ASSERT_TRUE(player.PlayUntil([&] { return TutorialPlayer::ShownHint() == c.hint; }, 900.0)) << c.hint;
        player.PlayFor(0.5);  // the player may be in the middle of it
    }
    Close();
    if (c.saveLost) std::filesystem::remove_all(folder);
    Open();
    TutorialPlayer player(*world, events);
    player.PlayUntil([&] { return !TutorialPlayer::ShownHint().empty(); }, 6.0);
    if (*c.shownAfterRestart) {
        EXPECT_EQ(TutorialPlayer::ShownHint(), c.shownAfterRestart);
    }
    if (TutorialHandler::FirstTutorialRunning()) {
        EXPECT_FALSE(UpgradeButtonTakesTaps());
    } else {
        EXPECT_TRUE(ManagerButtonTakesTaps());
        EXPECT_TRUE(UpgradeButtonTakesTaps());
        EXPECT_FALSE(PanelsHidden()) << "the panels are back after the first tutorial";
    }
    const bool finished = player.PlayUntil(
        [] {
            const GameObject* bird = TutorialPlayer::Find("GameUI/Meadow/TutorialBird");
            return Int(Prefs::showRandomAwardTutorial) == 1 &&
                   (!bird || bird->childCount() == 0 || !bird->activeInHierarchy() ||
                    TutorialPlayer::ShownHint().empty()) &&
                   game::GameHandler::instance->_randomRewardHandler->enabled();
        },
        900.0);
    EXPECT_TRUE(finished) << "after " << player.Played() << " s: " << TutorialPlayer::ShownHint();
    EXPECT_TRUE(ManagerButtonTakesTaps());
    EXPECT_TRUE(UpgradeButtonTakesTaps());
    EXPECT_TRUE(CollectButtonInteractable() || TutorialPlayer::ShownHint() == "moneyTreeArrow");
    EXPECT_FALSE(PanelsHidden());
    EXPECT_TRUE(TreeShown());
}

const QuitCase kQuits[] = {
    {"buyBussinessArrow", ""},
    {"collectRevenueArrow", "collectRevenueArrow"},
    {"collectRevenueOnBuilding", ""},
    {"unlockManger", ""},
    {"upgradeBussinessArrow", ""},
    {"moneyTreeArrow", ""},
    {"secondBusinessBuyArrow", ""},
    {"secondBusinessCollectArrow", ""},
    {"secondBusinessManagerArrow", ""},
    {"BirdTouchTutorial", ""},
    // The same with the save lost: the game starts over from a new save.
    {"collectRevenueArrow", "buyBussinessArrow", true},
    {"unlockManger", "buyBussinessArrow", true},
    {"upgradeBussinessArrow", "buyBussinessArrow", true},
    {"secondBusinessCollectArrow", "buyBussinessArrow", true},
    {"BirdTouchTutorial", "", true},
};

INSTANTIATE_TEST_SUITE_P(Steps, QuitAtEveryStep, ::testing::ValuesIn(kQuits), [](const auto& info) {
    return std::string(info.param.hint) + (info.param.saveLost ? "_SaveLost" : "");
});

// A minimize in the middle of a lesson: the hint's wait counts real time, and nothing is lost.
TEST_F(Tutorial, AMinimizeDuringAWaitingHintShowsItOnReturn) {
    BuyFirst();
    Tap(B(1, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
    world->SendApplicationPause(true);
    Seconds(3.5);
    world->SendApplicationPause(false);
    world->Step(kFrame);
    EXPECT_TRUE(HintUp("collectRevenueArrow"));
    EXPECT_EQ(Handler().collectCount, 1);
}

// ---- saves from before the tutorial ----

struct SaveCase {
    const char* name;
    int businesses;  // bought, from the first on
    bool manager;    // the first business's manager hired
    bool done;
};

struct OldSaves : Tutorial, ::testing::WithParamInterface<SaveCase> {};

TEST_P(OldSaves, ASaveWellUnderWayStartsWithTheTutorialDone) {
    const SaveCase& c = GetParam();
    Ledger().SetBalance(1.0e6);
    for (int n = 1; n <= c.businesses; ++n) Business(static_cast<size_t>(n - 1))->BuyStore();
    if (c.manager) game::PersistData::instance->ManagersHandler[0]->ManagerInfo->ManagerUnlocked = true;
    Ledger().SetBalance(5.0);  // short of the upgrade lesson
    Close();
    engine::Services::Reset<engine::PreferenceStore>();  // the preferences are gone, the save is not
    Open();
    Seconds(1.5);
    EXPECT_EQ(Text(Prefs::tutorialShowed), c.done ? kYes : kNo);
    EXPECT_EQ(PanelsHidden(), !c.done);
    EXPECT_EQ(ManagerButtonTakesTaps(), c.done);
    EXPECT_EQ(TreeShown(), c.done);
    EXPECT_FALSE(HintUp("buyBussinessArrow")) << "nothing points at a bought business's buy control";
    if (!c.done && c.businesses == 1) {
        EXPECT_EQ(Text(Prefs::tutorialArrowShowed), kYes);
    }
}

INSTANTIATE_TEST_SUITE_P(Mend, OldSaves,
                         ::testing::Values(SaveCase{"TwoBusinesses", 2, false, true},
                                           SaveCase{"TheFirstWithItsManager", 1, true, true},
                                           SaveCase{"TheFirstAlone", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the second business ----

TEST_F(Tutorial, TheSecondBusinessHintHidesWhenItIsAlreadyOwned) {
    Handler().ShowSecondBusinessArrow(true);
    Ledger().SetBalance(1000.0);
    Business(1)->BuyStore();
    Handler().ShowSecondBusinessTutorial();
    Seconds(0.5);
    EXPECT_FALSE(HintUp("secondBusinessBuyArrow"));
}

TEST_F(Tutorial, TheBirdLessonStartsAtTheSecondHideOfTheManagerHint) {
    Handler().ShowSecondUnlockManager(false);
    EXPECT_EQ(Int(Prefs::showSecondManagerTutorial), 1);
    EXPECT_EQ(Int(Prefs::showRandomAwardTutorial), 0) << "the first call only hides";
    Handler().ShowSecondUnlockManager(true);
    Seconds(1.1);
    EXPECT_FALSE(HintUp("secondBusinessManagerArrow")) << "a later show does nothing";
    Handler().ShowSecondUnlockManager(false);
    EXPECT_EQ(Int(Prefs::showRandomAwardTutorial), 1);
    EXPECT_TRUE(Find("GameUI/Meadow/RewardBirds")->activeSelf());
    EXPECT_EQ(Text(Prefs::birdFlyFirstTime), kNo);
}

// ---- the bird lesson ----

struct BirdLesson : Tutorial {
    game::TutorailBirdController* Flights() const {
        return GameHandler::instance->_tutorialBirdController.Get();
    }
    GameObject* Bee() const { return Flights()->bird.Get(); }
    game::RandomRewardHandler* Scheduler() const { return GameHandler::instance->_randomRewardHandler.Get(); }
    GameObject* BeeHint() const { return Hint("BirdTouchTutorial"); }
    void StartLesson() {
        Handler().EnableRandomAwardTutorial();
        Seconds(Find("GameUI/Meadow/RewardBirds")->GetComponent<game::RandomRewardTutorial>()->delay + 2.05);
        ASSERT_NE(Bee(), nullptr) << "the bee is out";
    }
    // Until the bee lands, then `extra` seconds.
    void UntilLanded(double extra) {
        for (int i = 0; i < 60 * 120 && !Flights()->allowInput; ++i) world->Step(kFrame);
        ASSERT_TRUE(Flights()->allowInput);
        if (extra > 0) Seconds(extra);
    }
    int Money() const { return static_cast<int>(Ledger().CurrentBalance()) + Ledger().TotalGems(); }
    void TapBee() {
        const engine::Rect r = Bee()->transform.WorldRect();
        events.Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        world->Step(kFrame);
    }
};

TEST_F(BirdLesson, TapsWhileTheBeeFliesInAreIgnored) {
    StartLesson();
    for (int i = 0; i < 4; ++i) {
        const int before = Money();
        TapBee();
        EXPECT_EQ(Money(), before) << "tap " << i;
        EXPECT_FALSE(BeeHint()->activeSelf());
        Seconds(0.5);
    }
    EXPECT_FALSE(Flights()->allowInput);
}

TEST_F(BirdLesson, TheFirstAllowedTapPaysHidesTheHintAndSendsABirdThatPaysNothing) {
    StartLesson();
    UntilLanded(0.15);
    ASSERT_TRUE(BeeHint()->activeInHierarchy());
    const int before = Money();
    TapBee();
    EXPECT_GT(Money(), before);
    EXPECT_FALSE(BeeHint()->activeSelf());
    EXPECT_TRUE(Scheduler()->enabled()) << "the reward birds take over";
    Seconds(0.1);
    EXPECT_EQ(Bee(), nullptr) << "the bee is gone";
    GameObject* holder = Find("GameUI/Meadow/TutorialBird");
    ASSERT_EQ(holder->childCount(), 1u) << "the second bird";
    auto* second = holder->GetChild(0)->GetComponent<game::TouchOnRewardedBirds>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->RewardeGiven);
    const int after = Money();
    const engine::Rect r = second->gameObject()->transform.WorldRect();
    events.Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    world->Step(kFrame);
    EXPECT_EQ(Money(), after) << "the second bird pays nothing";
    Seconds(Flights()->speed + 1.5);
    EXPECT_EQ(holder->childCount(), 0u) << "it lands and goes";
    EXPECT_FALSE(Flights()->enableBirdsB);
}

// A tap in the tenth of a second between the landing and the hint pays, but brings no second
// bird; the hint then shows, and the next tap hides it and brings the bird without paying.
TEST_F(BirdLesson, ATapBeforeTheHintPaysAndTheSecondTapMovesTheLessonOn) {
    StartLesson();
    UntilLanded(0.0);
    const int before = Money();
    TapBee();
    EXPECT_GT(Money(), before);
    Seconds(0.15);
    EXPECT_TRUE(BeeHint()->activeSelf()) << "the hint comes even so";
    ASSERT_NE(Bee(), nullptr) << "the bee waits";
    const int paid = Money();
    TapBee();
    EXPECT_EQ(Money(), paid) << "it pays once";
    EXPECT_FALSE(BeeHint()->activeSelf());
    Seconds(0.1);
    EXPECT_EQ(Bee(), nullptr);
    EXPECT_EQ(Find("GameUI/Meadow/TutorialBird")->childCount(), 1u) << "the second bird";
}

TEST_F(BirdLesson, ItRunsOnceAndLaterStartsOnlyBringTheRewardBirds) {
    StartLesson();
    Restart();
    Seconds(10.0);
    EXPECT_TRUE(Find("GameUI/Meadow/RewardBirds")->activeSelf());
    EXPECT_TRUE(Scheduler()->enabled());
    EXPECT_FALSE(Find("GameUI/Meadow/RewardBirds")->GetComponent<game::RandomRewardTutorial>()->enabled());
    EXPECT_FALSE(Find("GameUI/Meadow/TutorialBird")->activeSelf()) << "no bee again";
    EXPECT_FALSE(BeeHint()->activeSelf());
}

// ---- a new player's first ten minutes ----

TEST_F(Tutorial, ANewPlayerWhoFollowsTheHintsGoesThroughEveryStepInTenMinutes) {
    TutorialPlayer player(*world, events);
    player.PlayFor(600.0);
    std::cout << "Tutorial steps reached (game seconds from the first start):\n";
    for (const auto& [hint, at] : player.Reached()) std::cout << "  " << hint << "  " << at << " s\n";
    std::vector<std::string> order;
    for (const auto& r : player.Reached()) order.push_back(r.first);
    const std::vector<std::string> expected{"buyBussinessArrow",          "collectRevenueArrow",
                                            "collectRevenueOnBuilding",   "unlockManger",
                                            "upgradeBussinessArrow",      "moneyTreeArrow",
                                            "secondBusinessBuyArrow",     "secondBusinessCollectArrow",
                                            "secondBusinessManagerArrow", "BirdTouchTutorial"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Int(Prefs::showRandomAwardTutorial), 1);
    EXPECT_TRUE(game::GameHandler::instance->_randomRewardHandler->enabled()) << "the bee was tapped";
}

}  // namespace
