// The business panel as the player meets it: panels built by the scene's builder, driven
// through their controls with the pointer, frame by frame on a manual clock.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/Text.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ProgressBar.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/services/AdsManager.h"
#include "scene/BusinessPanelView.h"

using engine::GameObject;
using game::BusinessHandler;
using game::BusinessModel;
using game::BusinessUI;

namespace {

// One frame of test time, 50 to the second. The frame counts below derive from it: 25 frames are
// 0.5 s, and a 1.5 s cycle takes 75. Changing it shifts every such threshold.
constexpr double kFrame = 0.02;

// Fills in only the design side of a business. The store count is left at its default, and SetUp
// sets it where a panel must start as bought. The id serves as the manager id too, which ties each
// manager made in SetUp to its business.
BusinessModel Design(int id, const char* name, double cost, double profit, float cycle,
                     float costMultiplier) {
    BusinessModel b;
    b.Id = id;
    b.Name = name;
    b.BaseCost = cost;
    b.BaseProfit = profit;
    b.ProfitMultiplier = 1;
    b.ManagerID = id;
    b.TimerInSeconds = cycle;
    b.CostMultiplier = costMultiplier;
    // The step between milestones: the purchase that reaches 25 stores halves the cycle, as the
    // test that starts from 23 stores shows.
    b.TimerDivision = 25;
    return b;
}

// A ledger, the main screen, persistence left inactive (so the save file is never touched)
// holding the lists, and three panels built by the scene's builder: Berry Stall (bought),
// Flower Cart and Honey Apiary (locked).
struct PanelFixture : ::testing::Test {
    // Runs on a manual clock, so time passes only when a test steps the world and the frame counts
    // are exact.
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::EventSystem events;
    engine::LogCapture log;
    // These pointers are filled in by SetUp and never deleted here. The vectors run in parallel:
    // index i is the same business in the panels, in the managers and in both lists of the
    // persistence object.
    game::GameHandler* ledger = nullptr;
    game::GameUI* screen = nullptr;
    GameObject* store = nullptr;
    std::vector<GameObject*> panels;
    std::vector<game::ManagerHandler*> managers;
    // Each cue raised through the sound service, in order. Tests count the entries or look for the
    // last one of a kind.
    std::vector<game::SoundCue> sounds;

    // Builds everything under an inactive root and activates it only at the end, so that no
    // component comes alive before the objects it looks for exist and are wired.
    void SetUp() override {
        // Preferences and the profit multiplier are static state that outlives a test, so both go
        // back to their defaults before anything is built.
        engine::Services::Reset<engine::PreferenceStore>();
        game::AdsManager::OverAllProfitMultiplier = 1.0f;
        engine::Services::Set<game::SoundCueHandler>(
            std::make_shared<game::SoundCueFunction>([this](game::SoundCue c) { sounds.push_back(c); }));

        // The root has to be inactive before children are added, or each component would wake as
        // soon as it is attached, with the screen unwired and the lists half filled.
        auto* root = GameObject::Create("Game");
        root->SetActive(false);
        ledger = GameObject::Create("GameHandler", root)->AddComponent<game::GameHandler>();
        screen = GameObject::Create("GameUI", root)->AddComponent<game::GameUI>();
        store = GameObject::Create("PurchasingPanel", root);
        // Closed from the start, so that a test finding it active knows that the panel opened it.
        store->SetActive(false);
        game::GameUI::Parts parts;
        parts.purchasingPanel = store;
        // The countdown before an unlock offer; the offer test expects at least this value once
        // the countdown has been restarted.
        parts.defaultDelayInOffer = 10.0f;
        screen->Wire(parts);

        auto* persistObject = GameObject::Create("PersistData", root);
        // Made inactive on its own account: activating the root later does not activate a child
        // that is itself switched off.
        persistObject->SetActive(false);
        auto* persist = persistObject->AddComponent<game::PersistData>();
        engine::Services::Refer(*persist);

        auto* content = GameObject::Create("Content", root);
        content->transform.localPosition = {360, 640};
        // The tests count on these numbers. With one store the next costs 4 × 1.07 × 2 = 8.56 for
        // the first design and 90 × 1.08 × 2 = 194.40 for the second; the first store of the
        // second costs the plain 90.
        const BusinessModel designs[] = {
            Design(1, "Berry Stall", 4, 1, 1.5f, 1.07f),
            Design(2, "Flower Cart", 90, 24, 3.0f, 1.08f),
            Design(3, "Honey Apiary", 1000, 300, 6.0f, 1.09f),
        };
        for (int i = 0; i < 3; ++i) {
            BusinessModel d = designs[i];
            // One store is what makes the builder's panel start as bought; the other two stay at
            // none and start locked.
            if (i == 0) d.BusinessCount = 1;
            // One above the other, apart, so that a tap reaches only its own panel.
            const float step = scene::kBusinessPanelSize.y + 10.0f;
            // With i from 0 to 2 the offsets are -step, 0 and +step, which centres the column on
            // the content object. The count has to be in the model before this call, because the
            // builder takes the starting state from it.
            GameObject* panel =
                scene::BuildBusinessPanel(content, d, i, {0, -step + step * static_cast<float>(i)}).root;
            panels.push_back(panel);
            persist->BusinessesHandlers.push_back(panel->GetComponent<BusinessHandler>());
            auto* m = GameObject::Create("Manager", root)->AddComponent<game::ManagerHandler>();
            *m->ManagerInfo = game::ManagerModel{d.ManagerID, d.Id, "Manager", 3.0f, false, 0};
            managers.push_back(m);
            persist->ManagersHandler.push_back(m);
        }
        // From here the components are live, with every reference and list in place.
        root->SetActive(true);
        // A step of zero length runs the start-up code without moving any cycle, so each test
        // begins with its timers at the beginning.
        world.Step(0.0);  // Start
    }

    // The sound callback captures this fixture and the persistence service refers to an object of
    // this fixture's world. Both registrations must go before the fixture does, or later code
    // could reach dead objects through them.
    void TearDown() override {
        engine::Services::Reset<game::SoundCueHandler>();
        engine::Services::Reset<game::PersistData>();
        game::AdsManager::OverAllProfitMultiplier = 1.0f;
    }

    BusinessHandler* Business(int i) const { return panels[i]->GetComponent<BusinessHandler>(); }
    BusinessUI* Panel(int i) const { return panels[i]->GetComponent<BusinessUI>(); }
    // Returns a reference into the live model, so a test can change a count or a timer in place.
    // Such a write raises no event: a test that needs the screen to follow calls an update method
    // or runs a frame.
    BusinessModel& Info(int i) const { return *Business(i)->BusinessInfo; }
    // A missing path is reported with EXPECT, as ASSERT can only be used in functions returning
    // void. The null is still handed back to the caller.
    GameObject* Child(int i, const char* path) const {
        GameObject* o = panels[i]->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Part(int i, const char* path) const {
        // Gives null both when the object is missing and when it lacks the component; only the
        // first case records a failure here.
        GameObject* o = Child(i, path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::Button* BuyButton(int i) const {
        return Part<engine::Button>(i, "PurchasedPanel/BigPanel/BuyButton");
    }
    engine::Button* BuyBusinessButton(int i) const {
        return Part<engine::Button>(i, "PurchasePanel/BuyBusinessButton");
    }
    GameObject* UnlockButton(int i) const { return Child(i, "PurchasePanel/UnlockBusinessButton"); }
    game::ProgressBar* Bar(int i) const {
        return Part<game::ProgressBar>(i, "PurchasedPanel/BigPanel/ProgressBar");
    }
    GameObject* CollectButton(int i) const {
        return Child(i, "PurchasedPanel/BigPanel/ProgressBar/CollectButton");
    }
    std::string TextAt(int i, const char* path) const {
        auto* t = Part<engine::Text>(i, path);
        // A missing text turns into a marker string, so the caller's comparison fails with a
        // readable message instead of dereferencing null.
        return t ? t->text() : std::string("<missing>");
    }
    static engine::Vec2 Centre(const GameObject* o) {
        // Taken from the world rectangle rather than the local position, since the pointer events
        // are given in the same space for all three panels.
        const engine::Rect r = o->transform.WorldRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    void Frames(int n) {
        // Steps one frame at a time instead of one long step, because several tested rules, such
        // as one store per frame, depend on the number of frames.
        for (int k = 0; k < n; ++k) world.Step(kFrame);
    }
    size_t SoundCount(game::SoundCue cue) const { return std::count(sounds.begin(), sounds.end(), cue); }
};

// ---- Layout ----

TEST_F(PanelFixture, BuilderMakesThePathsPersistenceWritesAndStartsInTheDesignsState) {
    for (int i = 0; i < 3; ++i) {
        for (const char* path : {"PurchasePanel/BuyBusinessButton/StoreNameText",
                                 "PurchasePanel/BuyBusinessButton/StoreCostText",
                                 "PurchasedPanel/BigPanel/ProgressBar/NextProfitText"}) {
            GameObject* o = panels[i]->Find(path);
            // An ASSERT here, because the next line dereferences the object.
            ASSERT_NE(o, nullptr) << path;
            EXPECT_NE(o->GetComponent<engine::Text>(), nullptr) << path;
        }
        GameObject* unlock = UnlockButton(i);
        // The price text is addressed by position, as the second child, so the order in which the
        // builder adds the children matters.
        ASSERT_GT(unlock->childCount(), 1u);
        EXPECT_NE(unlock->GetChild(1)->GetComponent<engine::Text>(), nullptr) << "the offer's price text";
        EXPECT_EQ(Panel(i)->Business.Get(), Business(i)) << "the panel finds its business";
    }
    EXPECT_EQ(TextAt(1, "PurchasePanel/BuyBusinessButton/StoreNameText"), "Unlock \"Flower Cart\"");
    EXPECT_TRUE(Child(0, "PurchasedPanel")->activeSelf());
    EXPECT_FALSE(Child(0, "PurchasePanel")->activeSelf());
    EXPECT_FALSE(Child(1, "PurchasedPanel")->activeSelf());
    EXPECT_TRUE(Child(1, "PurchasePanel")->activeSelf());
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/Picture/StoreCountBadge/StoreCountText"), "1");
    // The first design with one store: 4 × 1.07 × 2 = 8.56. The trailing space is part of the
    // expected text.
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/BuyButton/BuyButtonText"), "$ 8.56 ") << "written at Start";
    EXPECT_FALSE(Child(0, "PurchasedPanel/BigPanel/BuyButton/BuyButtonScaleText")->activeSelf());
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/StoreProfitText"), game::MoneyFormat::Default(1));
}

TEST(BusinessPanelColours, EachOfTheSixteenBusinessesHasItsOwnColour) {
    for (int i = 0; i < 16; ++i) {
        // Starting at i + 1 compares each pair once and never a colour with itself.
        for (int j = i + 1; j < 16; ++j)
            EXPECT_NE(scene::BusinessColor(i), scene::BusinessColor(j)) << i << " " << j;
    }
    // The index wraps in both directions. The negative case needs its own check, as the % operator
    // alone gives -1 for -1 % 16 in C++.
    EXPECT_EQ(scene::BusinessColor(16), scene::BusinessColor(0));
    EXPECT_EQ(scene::BusinessColor(-1), scene::BusinessColor(15));
}

// ---- Holding the buy button ----

struct HoldCase {
    int heldFrames;
    int continuousFrames;  // frames that each buy one store while held
};

// The parameter interface is added beside PanelFixture, which already derives from Test;
// TestWithParam would bring in a second Test base. The other parameterised fixtures below are
// built the same way.
class HoldToBuy : public PanelFixture, public ::testing::WithParamInterface<HoldCase> {};

// Follows one press from start to release. Starting with 1 store and holding for 100 frames,
// frames 25 to 100 buy 76, which makes 77, and the release adds one more for 78.
TEST_P(HoldToBuy, BuysOneStorePerFrameFromHalfASecondOnAndATapOnRelease) {
    const HoldCase c = GetParam();
    // Far more than the stores of any case cost, so only the timing decides what is bought.
    ledger->SetBalance(1e30);
    Frames(1);
    engine::Button* buy = BuyButton(0);
    ASSERT_TRUE(buy->interactable());
    const engine::Vec2 at = Centre(buy->gameObject());

    events.PointerDown(at);
    int continuous = 0;
    for (int k = 1; k <= c.heldFrames; ++k) {
        // Read anew for each frame, so that a purchase is pinned to the frame that made it and two
        // in one frame would show up.
        const int before = Info(0).BusinessCount;
        Frames(1);
        const int bought = Info(0).BusinessCount - before;
        // 0.5 s of 0.02 s frames: the 25th frame after the press is the first to buy.
        EXPECT_EQ(bought, k >= 25 ? 1 : 0) << "frame " << k;
        continuous += bought;
    }
    EXPECT_EQ(continuous, c.continuousFrames);
    EXPECT_EQ(SoundCount(game::SoundCue::MultiClickFX), static_cast<size_t>(c.continuousFrames));

    const int beforeRelease = Info(0).BusinessCount;
    // Released at the same point as the press, which is what makes it a tap as well as the end of
    // the hold.
    events.PointerUp(at);
    EXPECT_EQ(Info(0).BusinessCount, beforeRelease + 1) << "the release over the button is also a tap";
    // The log name is the business name without its space, followed by the count before the tap's
    // own purchase: 77 after a hold of 100 frames, although the business then has 78.
    EXPECT_TRUE(log.Contains(fmt::format("Bsns_BerryStall_{}_Upgrd", beforeRelease)))
        << "the release reports the count it found";
    EXPECT_EQ(SoundCount(game::SoundCue::StopMultiClickFX), 1u);
    EXPECT_FALSE(Panel(0)->_pressedState);
    EXPECT_FALSE(Panel(0)->_stillpressedState);

    // 60 frames are 1.2 s, more than twice the half second a hold needs, so a hold still running
    // would have bought by now.
    Frames(60);
    EXPECT_EQ(Info(0).BusinessCount, beforeRelease + 1) << "nothing is bought after the release";
}

// The cases sit on both sides of the threshold: 24 frames buy nothing, 25 buy one, and 100 buy 100
// - 24 = 76.
INSTANTIATE_TEST_SUITE_P(Holds, HoldToBuy,
                         ::testing::Values(HoldCase{5, 0}, HoldCase{24, 0}, HoldCase{25, 1},
                                           HoldCase{100, 76}));

TEST_F(PanelFixture, AQuickReleaseAndPressAgainWaitsTheFullHalfSecondAgain) {
    ledger->SetBalance(1e30);
    Frames(1);
    const engine::Vec2 at = Centre(BuyButton(0)->gameObject());
    events.PointerDown(at);
    // 0.3 s, short of the half second, so the first press buys only through its release.
    Frames(15);
    events.PointerUp(at);
    events.PointerDown(at);
    // Read after the release, whose tap bought a store of its own; only purchases made by the
    // second press count from here.
    const int start = Info(0).BusinessCount;
    Frames(20);  // 0.7 s after the first press, 0.4 s after the second
    EXPECT_EQ(Info(0).BusinessCount, start);
    // Completes 25 frames since the second press, so exactly one store is due. Had the first press
    // kept its time, buying would have started after only 10 frames of the second.
    Frames(5);
    EXPECT_EQ(Info(0).BusinessCount, start + 1);
    events.PointerUp(at);
}

TEST_F(PanelFixture, RunningOutOfCashEndsTheHoldSoLaterCashBuysNothingByItself) {
    // Cash for the next three stores exactly.
    double cash = 0;
    for (int n = 1; n <= 3; ++n) {
        // A copy, so that trying out counts 1 to 3 to get the prices of the second, third and
        // fourth store leaves the live business alone.
        BusinessModel probe = Info(0);
        probe.BusinessCount = n;
        cash += BusinessHandler::StoreCost(probe);
    }
    ledger->SetBalance(cash);
    Frames(1);
    const engine::Vec2 at = Centre(BuyButton(0)->gameObject());
    events.PointerDown(at);
    // Buying starts at frame 25 and the three stores are paid for by frame 27; the remaining
    // frames show that it stops there.
    Frames(60);
    EXPECT_EQ(Info(0).BusinessCount, 4);
    EXPECT_FALSE(BuyButton(0)->interactable());
    EXPECT_FALSE(Panel(0)->_pressedState) << "the button dropped its press, so the hold ends with it";
    // The pointer was never lifted, yet the release is reported: the lost press is handled as one,
    // and it finds 4 stores.
    EXPECT_TRUE(log.Contains("Bsns_BerryStall_4_Upgrd"));

    ledger->AddToBalance(1e9);
    // 30 frames exceed the 25 a hold needs, so a hold still alive, or one begun anew by the cash,
    // would buy within them.
    Frames(30);
    EXPECT_EQ(Info(0).BusinessCount, 4) << "the finger is still down, but no hold is running";
}

TEST_F(PanelFixture, AHoldThatRunsOutOfCashLeavesTheMultiClickSoundStoppedAndMakesNoSparks) {
    // The same budget as in the test above: the prices at 1, 2 and 3 stores, which take the count
    // from 1 to 4.
    double cash = 0;
    for (int n = 1; n <= 3; ++n) {
        BusinessModel probe = Info(0);
        probe.BusinessCount = n;
        cash += BusinessHandler::StoreCost(probe);
    }
    ledger->SetBalance(cash);
    Frames(1);
    GameObject* timeLeft = Child(0, "PurchasedPanel/BigPanel/TimeLeftText");
    const engine::Vec2 at = Centre(BuyButton(0)->gameObject());
    events.PointerDown(at);
    size_t sparks = 0;
    for (int k = 0; k < 40; ++k) {
        Frames(1);
        // The highest number over all the frames is kept, because sparks remove themselves after a
        // while and a single look at the end could miss them.
        sparks = std::max(sparks, timeLeft->childCount());
    }
    EXPECT_EQ(sparks, 0u) << "no sparks while buying continuously, the last store included";
    ASSERT_EQ(Info(0).BusinessCount, 4);
    ASSERT_FALSE(Panel(0)->_pressedState);
    // The last word to the multi-click sound must be the stop, or it plays on with nobody to end it.
    auto last = std::find_if(sounds.rbegin(), sounds.rend(), [](game::SoundCue c) {
        return c == game::SoundCue::MultiClickFX || c == game::SoundCue::StopMultiClickFX;
    });
    // Searching from the back finds the latest of the two cues whatever else was played in
    // between. The check guards the dereference that follows.
    ASSERT_NE(last, sounds.rend());
    EXPECT_EQ(*last, game::SoundCue::StopMultiClickFX);
    events.PointerUp(at);
}

// ---- Buying ----

TEST_F(PanelFixture, FirstPurchaseTurnsTheLockedPanelIntoABoughtBusiness) {
    // Enough for the first store at 90, leaving 10, which cannot pay for the second.
    ledger->SetBalance(100);
    Frames(1);
    ASSERT_TRUE(BuyBusinessButton(1)->interactable());
    events.TapObject(BuyBusinessButton(1)->gameObject());

    EXPECT_EQ(Info(1).BusinessCount, 1);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 10.0);
    EXPECT_TRUE(log.Contains("Bsns_FlowerCart_Unlk"));
    EXPECT_EQ(SoundCount(game::SoundCue::Unlock), 1u);
    EXPECT_FALSE(Child(1, "PurchasePanel")->activeSelf());
    EXPECT_TRUE(Child(1, "PurchasedPanel")->activeSelf());
    EXPECT_TRUE(Child(1, "PurchasedPanel/BigPanel/Fences")->activeSelf());
    auto* card = panels[1]->GetComponent<engine::Image>();
    // Picture and colour are compared separately here and below, since a panel picture is made of
    // both and either could be left behind from the locked state.
    EXPECT_EQ(card->sprite, Panel(1)->_buildingSprite.sprite);
    EXPECT_EQ(card->color, Panel(1)->_buildingSprite.color);
    EXPECT_TRUE(panels[1]->GetComponent<engine::Animation>()->isPlaying());
    EXPECT_EQ(TextAt(1, "PurchasedPanel/BigPanel/Picture/StoreCountBadge/StoreCountText"), "1");
    // 90 × 1.08 × 2 = 194.40, the price of the second store.
    EXPECT_EQ(TextAt(1, "PurchasedPanel/BigPanel/BuyButton/BuyButtonText"), "$ 194.40 ");
    EXPECT_EQ(TextAt(1, "PurchasedPanel/BigPanel/StoreProfitText"), game::MoneyFormat::Default(24));
    EXPECT_TRUE(Business(1)->timerRunning());
    EXPECT_FALSE(BuyButton(1)->interactable()) << "10 left cannot pay 194.40";
    EXPECT_EQ(BuyButton(1)->GetComponent<engine::Image>()->sprite, Panel(1)->_upgradeButtonFadeSprite.sprite);
    EXPECT_EQ(BuyButton(1)->GetComponent<engine::Image>()->color, Panel(1)->_upgradeButtonFadeSprite.color);

    // The purchase sparks appear under the time-left text and go away by themselves.
    GameObject* timeLeft = Child(1, "PurchasedPanel/BigPanel/TimeLeftText");
    ASSERT_EQ(timeLeft->childCount(), 1u);
    EXPECT_NE(timeLeft->GetChild(0)->GetComponent<engine::ParticleSystem>(), nullptr);
    // One second, by which time the sparks must have removed themselves.
    Frames(50);
    EXPECT_EQ(timeLeft->childCount(), 0u);
}

TEST_F(PanelFixture, EveryPurchasePlaysTheGlowAndAMilestoneTheNameAnimation) {
    // Two short of the milestone at 25, so the first click lands on 24 and the second on 25. That
    // makes it possible to tell the glow, due on both, from the name animation, due only on the
    // second.
    Info(0).BusinessCount = 23;
    ledger->SetBalance(1e12);
    Frames(1);
    auto* glow = Part<engine::Animation>(0, "PurchasedPanel/BigPanel/UpgradeGlow");
    auto* name = Part<engine::Animation>(0, "PurchasedPanel/BigPanel/NameAnimation");
    Panel(0)->BuyStoreClick();
    EXPECT_TRUE(glow->IsPlaying("UpgradeAnimationEffect"));
    EXPECT_FALSE(name->gameObject()->activeSelf()) << "24 stores are no milestone";
    Panel(0)->BuyStoreClick();
    EXPECT_TRUE(name->gameObject()->activeSelf());
    EXPECT_TRUE(name->IsPlaying("NameAnimation"));
    // The milestone halves the 1.5 s cycle.
    EXPECT_FLOAT_EQ(Info(0).TimerInSeconds, 0.75f);
}

// One balance set against a price of 90. The two expectations are separate because they change at
// different points: the button works from the exact price on, the picture only above it.
struct AffordCase {
    double balance;
    bool interactable;
    bool fadePicture;
};

class FirstStorePrice : public PanelFixture, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(FirstStorePrice, ButtonFollowsTheLedgerPictureNeedsMoreThanThePrice) {
    const AffordCase c = GetParam();
    ledger->SetBalance(c.balance);  // raises OnUpdateBalance: every panel refreshes
    engine::Button* button = BuyBusinessButton(1);
    EXPECT_EQ(button->interactable(), c.interactable);
    const BusinessUI::Picture& want =
        c.fadePicture ? Panel(1)->_buyButtonFadeSprite : Panel(1)->_buyButtonOrginalSprite;
    EXPECT_EQ(button->GetComponent<engine::Image>()->sprite, want.sprite);
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, want.color);
    // The upgrade button in the bought panel stays off for a locked business even when the balance
    // would cover a store.
    EXPECT_FALSE(BuyButton(1)->interactable()) << "no stores bought yet";
}

// At exactly 90 the button can be used while still showing its faded picture; a cent either way
// brings the two back into line.
INSTANTIATE_TEST_SUITE_P(Balances, FirstStorePrice,
                         ::testing::Values(AffordCase{89.99, false, true}, AffordCase{90.0, true, true},
                                           AffordCase{90.01, true, false}));

struct StoreDialogCase {
    const char* tutorialShowed;  // nullptr: the key is absent
    bool opens;
};

class FailedPurchase : public PanelFixture, public ::testing::WithParamInterface<StoreDialogCase> {};

// The clicks are made directly on the panel, without a pointer, so no release happens between them
// unless the test asks for one.
TEST_P(FailedPurchase, OpensTheStoreOncePerPressOnlyAfterTheTutorial) {
    const StoreDialogCase c = GetParam();
    // With a null the key is left unset, which holds because SetUp emptied the preferences.
    if (c.tutorialShowed)
        engine::PlayerPrefs::SetString(game::GameConstants::tutorialShowed, c.tutorialShowed);
    // Far below the price of 90, so each click fails and must leave both count and balance
    // untouched.
    ledger->SetBalance(1);
    Panel(1)->BuyStoreClick();
    EXPECT_EQ(Info(1).BusinessCount, 0);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1.0);
    EXPECT_EQ(store->activeSelf(), c.opens);
    EXPECT_EQ(SoundCount(game::SoundCue::Notification), c.opens ? 1u : 0u);
    // The click sound belongs to the click itself and plays although nothing was bought.
    EXPECT_EQ(SoundCount(game::SoundCue::ClickFX), 1u);

    // Closed by hand, so that a second opening during the same press would be seen.
    store->SetActive(false);
    Panel(1)->BuyStoreClick();
    EXPECT_FALSE(store->activeSelf()) << "once per press";
    // Stands for lifting the finger, which ends the once-per-press limit.
    Panel(1)->ButtonPressedState(false);
    Panel(1)->BuyStoreClick();
    EXPECT_EQ(store->activeSelf(), c.opens) << "a release allows it again";
}

// The stored value must match exactly: \"yes\" in lower case counts as a tutorial not shown.
INSTANTIATE_TEST_SUITE_P(Tutorial, FailedPurchase,
                         ::testing::Values(StoreDialogCase{nullptr, false}, StoreDialogCase{"No", false},
                                           StoreDialogCase{"yes", false}, StoreDialogCase{"Yes", true}));

// ---- The cycle on screen ----

class CollectControl : public PanelFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CollectControl, ShowsFromNinetyFivePercentOnlyWithoutAManager) {
    const bool hired = GetParam();
    // Set before the first frame, so the whole cycle runs with or without a manager.
    managers[0]->ManagerInfo->ManagerUnlocked = hired;
    GameObject* collect = CollectButton(0);
    // This is the button on the picture, the second way to collect; it must switch on and off
    // together with the collect control.
    auto* fence = Part<engine::Button>(0, "PurchasedPanel/BigPanel/Picture");
    // Negative means that the control has not been shown yet, and with a manager it must stay that
    // way.
    float firstShown = -1;
    // 74 frames are 1.48 s. A further frame would reach the end of the cycle and hide the
    // difference between collecting early and collecting a finished cycle.
    for (int k = 0; k < 74; ++k) {  // just under one 1.5 s cycle
        Frames(1);
        const float p = Bar(0)->Progress();
        const bool want = p >= 0.95f && !hired;
        ASSERT_EQ(collect->activeSelf(), want) << "progress " << p;
        ASSERT_EQ(fence->enabled(), want) << "progress " << p;
        if (want && firstShown < 0) firstShown = p;
    }
    if (hired) {
        EXPECT_LT(firstShown, 0.0f);
        return;
    }
    ASSERT_GE(firstShown, 0.95f);
    // Each frame adds 0.02 / 1.5, about 1.3 %. Frame 71 stands at 94.7 % and frame 72 at 96 %, so
    // the first value shown has to lie below 97 %.
    EXPECT_LT(firstShown, 0.97f);
    ASSERT_FALSE(Info(0).CollectProfit) << "the cycle has not ended yet";

    // Kept to show that an early collection pays out without resetting or advancing the timer.
    const float timer = Info(0).TimerCurrent;
    events.TapObject(collect);
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1.0) << "a full cycle, collected early";
    EXPECT_FLOAT_EQ(Info(0).TimerCurrent, timer) << "and the cycle goes on";
    EXPECT_EQ(screen->AmountCollected(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Manager, CollectControl, ::testing::Values(false, true));

TEST_F(PanelFixture, AFinishedCycleWaitsWithItsCollectControlAndTheBarTapRestartsAStoppedTimer) {
    Frames(80);  // past the end of the 1.5 s cycle
    ASSERT_TRUE(Info(0).CollectProfit);
    EXPECT_TRUE(CollectButton(0)->activeSelf());
    const std::string shown = TextAt(0, "PurchasedPanel/BigPanel/TimeLeftText");
    // The text is compared with itself ten frames later, so a timer that kept counting or was
    // reset while waiting would show.
    Frames(10);
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/TimeLeftText"), shown) << "kept while the cycle waits";

    // The picture is the second collect control.
    events.TapObject(Child(0, "PurchasedPanel/BigPanel/Picture"));
    EXPECT_DOUBLE_EQ(ledger->CurrentBalance(), 1.0);
    EXPECT_FALSE(Info(0).CollectProfit);

    // A business opened without the cycle running (as the cash-and-gems offer leaves it).
    Info(1).BusinessCount = 1;
    // Writing the count raises no event, so the panel is told to refresh and swap its locked side
    // for the bought one, which holds the bar to be tapped.
    Panel(1)->UpdateUI();
    ASSERT_FALSE(Business(1)->timerRunning());
    events.TapObject(Child(1, "PurchasedPanel/BigPanel/ProgressBar"));
    EXPECT_TRUE(Business(1)->timerRunning());
}

// The time shown is cycle minus current, both in seconds.
struct TimeLeftCase {
    float cycle;
    float current;
    const char* text;
};

TEST_F(PanelFixture, TimeLeftShowsTheTimeOfDayPartsOfTheRemainingTime) {
    // The remaining time is rounded to milliseconds first and split into parts afterwards: 59.9996
    // s becomes 60.000 s and reads 01:00, while 59.4994 s becomes 59.499 s and reads 00:59. The
    // hours field appears only when the hours part is not zero, so exactly 24 hours reads 00:00.
    const TimeLeftCase cases[] = {
        {59.9996f, 0.0f, "01:00"},    // rounded to whole milliseconds
        {60.0f, 0.0004f, "01:00"},    // the same remaining time as a difference
        {59.4994f, 0.0f, "00:59"},    // the seconds part drops the milliseconds
        {3725.0f, 0.0f, "01:02:05"},  // an hours part adds a field
        {3599.9995f, 0.0f, "01:00:00"}, {90000.0f, 0.0f, "01:00:00"},  // 25 hours: whole days are not shown
        {86400.0f, 0.0f, "00:00"},      {1.5f, 0.0f, "00:01"},
        {1.0f, 2.0f, "00:00"},  // a timer past its cycle shows no negative time
    };
    for (const TimeLeftCase& c : cases) {
        Info(0).TimerInSeconds = c.cycle;
        Info(0).TimerCurrent = c.current;
        // Called directly, without a frame in between that would move the timer just written.
        Panel(0)->UpdateTimeLeftText();
        EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/TimeLeftText"), c.text) << c.cycle << " - " << c.current;
    }
}

// Anything above zero and below 1 % is raised to 1 %, so 0.005 shows as 0.01; zero itself stays
// zero, and larger values pass unchanged.
TEST(BusinessPanelProgress, SmallStartsShowAsOnePercentAndNothingShowsAsNothing) {
    struct {
        float fraction, shown;
    } const cases[] = {{0.0f, 0.0f},       {0.005f, 0.01f}, {0.01f, 0.01f},
                       {0.0101f, 0.0101f}, {0.5f, 0.5f},    {1.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BusinessUI::ShownProgress(c.fraction), c.shown) << c.fraction;
}

struct ProgressCase {
    // Becomes the test's name after the suite's name generator has cleaned it, so it has to stay
    // unique within the suite.
    const char* what;
    float cycle;
    float current;  // before the frame's fixed step adds 0.02 s
    float shown;
    bool animated;
};

class BarProgress : public PanelFixture, public ::testing::WithParamInterface<ProgressCase> {};

// The expected values include the frame's own step: 0.48 + 0.02 is 0.5 s of 100 s, or 0.5 %, shown
// as 1 %, and 0.98 + 0.02 is 1 s of 2 s, or 0.5.
TEST_P(BarProgress, FixedStepShowsTheCycleOnTheBar) {
    const ProgressCase c = GetParam();
    Info(0).TimerInSeconds = c.cycle;
    Info(0).TimerCurrent = c.current;
    Frames(1);
    EXPECT_NEAR(Bar(0)->Progress(), c.shown, 1e-5f);
    EXPECT_EQ(Child(0, "PurchasedPanel/BigPanel/ProgressBar/AnimatedFill")->activeSelf(), c.animated);
    Frames(1);
    auto* fill = Part<engine::Image>(0, "PurchasedPanel/BigPanel/ProgressBar/Fill");
    // Compared with the bar's present progress and not with the case's value, because the second
    // frame has moved the cycle on: the 2 s case now stands at 0.51.
    EXPECT_FLOAT_EQ(fill->fillAmount, Bar(0)->Progress()) << "the fill follows the bar";
}

INSTANTIATE_TEST_SUITE_P(Cycles, BarProgress,
                         ::testing::Values(ProgressCase{"a half-percent start", 100.0f, 0.48f, 0.01f, false},
                                           ProgressCase{"a fraction", 2.0f, 0.98f, 0.5f, false},
                                           ProgressCase{"the fastest cycle", 0.25f, 0.0f, 1.0f, true},
                                           ProgressCase{"just above the fastest", 0.3f, 0.0f, 0.02f / 0.3f,
                                                        false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so \"a
                             // half-percent start\" turns into a_half_percent_start. The cast
                             // matters because isalnum is undefined for negative char values.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(PanelFixture, AStoppedTimerKeepsTheLastProgress) {
    // Bought without its cycle started (as the cash-and-gems offer leaves it): nothing waits.
    Info(1).BusinessCount = 1;
    Panel(1)->UpdateUI();
    Frames(1);  // the bar starts once its panel shows
    ASSERT_FALSE(Business(1)->timerRunning());
    // A value that no timer produced, so finding it again after a frame proves that the stopped
    // business did not write to the bar.
    Bar(1)->SetProgress(0.42f);
    Frames(1);
    // This is what separates the case from a waiting business, whose bar must be full instead.
    ASSERT_FALSE(Info(1).CollectProfit);
    EXPECT_FLOAT_EQ(Bar(1)->Progress(), 0.42f);
}

// Short cycles end between two fixed steps well below 95 %: the last running value must not
// stay on the bar, or the business waits with no way to collect it.
class ShortCycle : public PanelFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ShortCycle, AWaitingBusinessShowsAFullBarAndItsCollectControl) {
    // With a 0.3 s cycle, for example, the 14th step leaves 0.28 / 0.3, about 93 %, which is under
    // the 95 % at which collecting opens; the next step ends the cycle.
    Info(0).TimerInSeconds = GetParam();
    Info(0).TimerCurrent = 0.0f;
    // Stops as soon as the cycle ends. The limit of 50 frames is 1 s, well beyond the longest
    // cycle of 0.4 s, and keeps a cycle that never ends from hanging the test.
    for (int k = 0; k < 50 && !Info(0).CollectProfit; ++k) Frames(1);
    ASSERT_TRUE(Info(0).CollectProfit);
    for (int k = 0; k < 3; ++k) {  // and it stays so while it waits
        EXPECT_FLOAT_EQ(Bar(0)->Progress(), 1.0f) << "frame " << k;
        EXPECT_TRUE(CollectButton(0)->activeSelf()) << "frame " << k;
        EXPECT_TRUE(Part<engine::Button>(0, "PurchasedPanel/BigPanel/Picture")->enabled());
        Frames(1);
    }
    events.TapObject(CollectButton(0));
    EXPECT_FALSE(Info(0).CollectProfit);
    EXPECT_GT(ledger->CurrentBalance(), 0.0);
}

// 0.375 and 0.3125 are a 1.5 s cycle after two and a 2.5 s one after three halvings.
INSTANTIATE_TEST_SUITE_P(Cycles, ShortCycle,
                         ::testing::Values(0.26f, 0.3f, 0.3125f, 0.33f, 0.35f, 0.375f, 0.39f, 0.4f));

TEST_F(PanelFixture, ProfitTextsWithAndWithoutTheBoostFollowTheProfitEvent) {
    // Ten stores at a profit of 1, tripled with the manager hired, give 30; the boost of 2 applies
    // only to the next-profit text, which shows 60.
    Info(0).BusinessCount = 10;
    managers[0]->ManagerInfo->ManagerUnlocked = true;
    game::AdsManager::OverAllProfitMultiplier = 2.0f;
    // None of the writes above raises the profit event, so the texts are refreshed by hand this
    // once.
    Panel(0)->UpdateStoreProfit();
    Frames(1);
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/StoreProfitText"), game::MoneyFormat::Default(30));
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/ProgressBar/NextProfitText"),
              game::MoneyFormat::Default(60));

    Business(0)->UnlockUpgrade();  // raises OnUpdateProfit
    // The upgrade triples the 30 to 90, and the text follows without a call to the panel because
    // the event reaches it.
    EXPECT_EQ(TextAt(0, "PurchasedPanel/BigPanel/StoreProfitText"), game::MoneyFormat::Default(90));

    // A deactivated panel no longer listens.
    const size_t balance = game::GameHandler::OnUpdateBalance.ListenerCount();
    // The events are static and the other panels listen as well, so the counts are compared before
    // and after instead of with a fixed number.
    const size_t load = game::PersistData::OnloadDataComplete.ListenerCount();
    const size_t profit = BusinessHandler::OnUpdateProfit.ListenerCount();
    panels[0]->SetActive(false);
    EXPECT_EQ(game::GameHandler::OnUpdateBalance.ListenerCount(), balance - 1);
    EXPECT_EQ(game::PersistData::OnloadDataComplete.ListenerCount(), load - 1);
    EXPECT_EQ(BusinessHandler::OnUpdateProfit.ListenerCount(), profit - 1);
    // Activating the panel must subscribe it again exactly once, or it would miss updates or
    // handle them twice.
    panels[0]->SetActive(true);
    EXPECT_EQ(game::GameHandler::OnUpdateBalance.ListenerCount(), balance);
}

TEST_F(PanelFixture, CashSplashPlaysAtMostOnceEveryTwoAndAHalfSeconds) {
    auto* cash = Part<engine::ParticleSystem>(0, "PurchasedPanel/BigPanel/ProgressBar/CashSplash");
    GameObject* cashObject = cash->gameObject();
    // The splash counts as running only when the parent and both of its child systems emit.
    auto emitting = [&] {
        return cash->emissionEnabled &&
               cashObject->GetChild(0)->GetComponent<engine::ParticleSystem>()->emissionEnabled &&
               cashObject->GetChild(1)->GetComponent<engine::ParticleSystem>()->emissionEnabled;
    };
    auto* name = Part<engine::Animation>(0, "PurchasedPanel/BigPanel/NameAnimation");
    Frames(25);
    Business(0)->CollectEarning();  // at 0.5 s: the splash waits for its 2 s pause
    // Set by the collection and kept until the splash has played, so one that comes during the
    // pause is not lost.
    EXPECT_TRUE(Bar(0)->_cycleComplete);
    Frames(72);  // 1.96 s
    EXPECT_FALSE(cash->emissionEnabled);
    // Brings the total to 101 frames, or 2.02 s, just past the 2 s pause.
    Frames(4);
    EXPECT_TRUE(emitting());
    EXPECT_TRUE(name->gameObject()->activeSelf());
    EXPECT_TRUE(name->IsPlaying("NameAnimation"));
    // Half a second after the pause the emission is over, on the parent and the child checked here
    // alike, and the flag is cleared.
    Frames(26);
    EXPECT_FALSE(cash->emissionEnabled);
    EXPECT_FALSE(cashObject->GetChild(0)->GetComponent<engine::ParticleSystem>()->emissionEnabled);
    EXPECT_FALSE(Bar(0)->_cycleComplete);

    // Collected again at once: the next splash still waits out its 2 s pause.
    Business(0)->CollectEarning();
    // 90 frames are 1.8 s, still within the new pause; the 15 after them make 2.1 s.
    Frames(90);
    EXPECT_FALSE(cash->emissionEnabled);
    Frames(15);
    EXPECT_TRUE(emitting());
}

struct ManagerIconCase {
    bool hired;
    bool inactiveColor;
    engine::Color color;
};

TEST_F(PanelFixture, ManagerIconIsGreyUntilTheManagerIsHiredUnlessTheSceneKeepsItsColour) {
    // A colour unlike the two the panel sets, so finding it afterwards means that the panel left
    // the icon alone.
    const engine::Color untouched(1, 2, 3);
    const ManagerIconCase cases[] = {
        {false, false, BusinessUI::kNoManagerColor},
        {true, false, BusinessUI::kManagerHiredColor},
        {true, true, untouched},
    };
    auto* icon = Part<engine::Image>(0, "PurchasedPanel/BigPanel/Picture/ManagerIcon");
    for (const ManagerIconCase& c : cases) {
        managers[0]->ManagerInfo->ManagerUnlocked = c.hired;
        Panel(0)->inactiveColor = c.inactiveColor;
        // Put back before every case; otherwise the colour from the case before could pass for a
        // fresh write.
        icon->color = untouched;
        Panel(0)->UpdateUI();
        EXPECT_EQ(icon->color, c.color) << c.hired << c.inactiveColor;
    }
    events.TapObject(icon->gameObject());
    EXPECT_EQ(screen->CurrentState(), game::State::ManagerPanel) << "the icon opens the managers panel";
}

TEST_F(PanelFixture, UnlockOfferReplacesTheBuyButtonOfTheNextBusinessAfterTheCountdown) {
    Frames(55);  // the main screen's income routine finds the next business to buy
    ASSERT_EQ(screen->NextBusiness(), Business(1));
    // Just above 1, so that the countdown falls below 1 within a few balance events instead of
    // after the wired delay of 10.
    screen->SetDelayToShowOffer(1.05f);

    // Each balance event counts the countdown down by the frame, once per locked panel.
    ledger->AddToBalance(1);
    // Two locked panels each take off one frame of 0.02 s: 1.05 - 0.04 = 1.01. The second event
    // brings it to about 0.97.
    EXPECT_FLOAT_EQ(screen->DelayToShowOffer(), 1.01f);
    EXPECT_FALSE(UnlockButton(1)->activeSelf());
    ledger->AddToBalance(1);
    EXPECT_LT(screen->DelayToShowOffer(), 1.0f);
    ledger->AddToBalance(1);
    EXPECT_TRUE(UnlockButton(1)->activeSelf());
    EXPECT_FALSE(Child(1, "PurchasePanel/BuyBusinessButton")->activeSelf());
    // The offer shows the plain cash price of the first store, though it is paid for in gems.
    EXPECT_EQ(UnlockButton(1)->GetChild(1)->GetComponent<engine::Text>()->text(),
              game::MoneyFormat::Default(90));
    EXPECT_FALSE(UnlockButton(2)->activeSelf()) << "only the next business makes the offer";
    EXPECT_TRUE(Child(2, "PurchasePanel/BuyBusinessButton")->activeSelf());

    events.TapObject(UnlockButton(1));
    EXPECT_EQ(screen->CurrentState(), game::State::UnlockByGemsOffer);
    EXPECT_EQ(screen->OfferedBusiness(), Business(1));

    // Once the next business is affordable, a locked panel restarts the countdown and the
    // offer gives way to the buy button again.
    ledger->SetBalance(90);
    EXPECT_GE(screen->DelayToShowOffer(), 10.0f);
    EXPECT_FALSE(UnlockButton(1)->activeSelf());
    EXPECT_TRUE(Child(1, "PurchasePanel/BuyBusinessButton")->activeSelf());
    EXPECT_TRUE(BuyBusinessButton(1)->interactable());
}

TEST_F(PanelFixture, AnOfferShownWhileTheBuyButtonWasStillEnabledGivesWayOnceTheBusinessIsAffordable) {
    // As in the test before, the offer needs the main screen to have found the next business
    // first.
    Frames(55);
    ASSERT_EQ(screen->NextBusiness(), Business(1));
    ledger->SetBalance(100);  // Flower Cart (90) is affordable: its buy button is enabled
    // Makes sure of the state this test is about: the buy button is enabled when the offer takes
    // its place, where the test before started from a disabled one.
    ASSERT_TRUE(BuyBusinessButton(1)->interactable());
    screen->SetDelayToShowOffer(0.5f);  // the countdown ran out meanwhile
    ledger->SetBalance(50);             // spent on something else: the offer shows at once
    ASSERT_TRUE(UnlockButton(1)->activeSelf());

    ledger->SetBalance(100);  // affordable again
    EXPECT_FALSE(UnlockButton(1)->activeSelf()) << "no gems are asked for what the cash pays";
    EXPECT_TRUE(Child(1, "PurchasePanel/BuyBusinessButton")->activeSelf());
    EXPECT_TRUE(BuyBusinessButton(1)->interactable());
}

}  // namespace
