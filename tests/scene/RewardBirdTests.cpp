// The reward birds in the game scene: what a paying tap does on the screen, taps that must not
// reach a bird (dialogs, bars) or must not count twice (a business under a bird), the tutorial
// bee, the fly-ins and their pulse, and the lanes and scheduled birds of a running game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/widgets/Collider2D.h"
#include "engine/widgets/Image.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/core/GameHandler.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/creatures/SCBirdsController.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/creatures/TutorailBirdController.h"
#include "game/effects/CashHolderPulse.h"
#include "game/effects/GemAnimation.h"
#include "game/screen/GameUI.h"
#include "tests/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::TouchOnRewardedBirds;

// Plays the reward birds with taps at points on the screen, so whatever lies on top at that point,
// be it a dialog, a bar control, a bird or a business button, decides who gets the press. Results
// are read from the ledger's balance and gems, the children of FlyIns, the recorded sound cues and
// the counter's pulse. The fixture turns the lane birds off and seeds the random numbers after the
// scene opens, and tests place still birds where they need them. The bee and the fly-ins run as
// parameterised cases on the same fixture.
constexpr const char* kBuyFirst = "GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton";

// Works from the world rectangle instead of the transform's position, so it does not matter where
// in the rectangle that position lies. A rectangle at (100, 40), 60 wide and 20 high, gives (130,
// 50).
Vec2 Centre(const GameObject* o) {
    const engine::Rect r = o->transform.WorldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// A tutorial that counts the second birds it is asked for.
class FakeTutorial : public game::TutorailBirdController {
public:
    int secondBirds = 0;
    // The co_return makes this a coroutine, as the Routine return type needs. It finishes without
    // a wait and brings out no bird, so only the count shows that it ran.
    engine::Routine enableSecondBird() override {
        ++secondBirds;
        co_return;
    }
};

struct RewardBirds : scene::testing::GameSceneTest {
    // Both pointers are read from the singletons after the base SetUp has opened the scene, and
    // belong to that scene; they are not for use after TearDown.
    game::GameHandler* ledger = nullptr;
    game::GameUI* screen = nullptr;
    std::vector<game::SoundCue> sounds;

    void SetUp() override {
        GameSceneTest::SetUp();
        // Seeding after the scene has opened keeps a test's random draws independent of how many
        // the opening used.
        engine::Random::InitState(5);
        ledger = game::GameHandler::instance;
        screen = game::GameUI::instance;
        Find("GameUI/Meadow/BirdLanes")->SetActive(false);  // no birds but the test's own
        // The handler captures this fixture and appends to its `sounds`, so it must not outlive
        // the test.
        engine::Services::Set<game::SoundCueHandler>(
            std::make_shared<game::SoundCueFunction>([this](game::SoundCue cue) { sounds.push_back(cue); }));
    }
    void TearDown() override {
        // Dropped before the scene closes, so a cue played during closing cannot reach the
        // fixture's list.
        engine::Services::Reset<game::SoundCueHandler>();
        GameSceneTest::TearDown();
    }
    // A paying bird, made as the scene makes its scheduled birds, held still at a point.
    TouchOnRewardedBirds* BirdAt(Vec2 at) {
        GameObject* bird = GameObject::Create("TestBird", Find("GameUI/Meadow"));
        bird->transform.size = {96, 96};
        bird->transform.SetPosition(at);
        // Without this the image would let the pointer through and the bird could not be tapped;
        // the lane birds have it off for that reason.
        bird->AddComponent<engine::Image>()->raycastTarget = true;
        bird->AddComponent<engine::BoxCollider2D>();
        auto* touch = bird->AddComponent<TouchOnRewardedBirds>();
        // The bird gets one frame before it is handed back, so its components have had a step
        // before the first tap.
        world->Step(1.0 / 60.0);
        return touch;
    }
    // Unlike the base Tap, this names no control and checks none: the event system finds what is
    // under the point. The frame that follows lets the effects of the tap show.
    void TapAt(Vec2 at) {
        events.Tap(at);
        world->Step(1.0 / 60.0);
    }
    // Counts the copies alive now, not those ever made, because a copy removes itself after its
    // flight.
    size_t FlyIns() const { return Find("GameUI/FlyIns")->childCount(); }
    // Null when the screen's counter pulse is missing or of another type, so a test that needs it
    // asserts it first.
    const game::CashHolderPulse* Pulse() const {
        return dynamic_cast<const game::CashHolderPulse*>(screen->CounterPulse());
    }
    game::RandomRewardHandler* Scheduler() const { return ledger->_randomRewardHandler.Get(); }
};

TEST_F(RewardBirds, APayingTapCallsTheLedgerOnceMakesOneFlyInAndEnablesTheScheduler) {
    ASSERT_NE(Scheduler(), nullptr);
    Scheduler()->SetEnabled(false);  // as before the bird lesson
    auto* bird = BirdAt({360, 700});
    const double balance = ledger->CurrentBalance();
    const int gems = ledger->TotalGems();
    int changes = 0;
    // Counts notifications, not amounts. One is expected whether the bird pays cash or gems.
    auto counting = game::GameHandler::OnUpdateBalance.Connect([&] { ++changes; });
    TapAt({360, 700});
    EXPECT_TRUE(bird->RewardeGiven);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(FlyIns(), 1u);
    EXPECT_TRUE(Scheduler()->enabled());
    const bool cash = ledger->CurrentBalance() != balance;
    // Comparing two flags for inequality accepts exactly one change: if the balance moved the gems
    // must not have, and if it did not they must have.
    EXPECT_NE(cash, ledger->TotalGems() != gems) << "cash or gems, not both";
    EXPECT_EQ(Find("GameUI/FlyIns")->GetChild(0)->name(), cash ? "CashFlyIn" : "GemFlyIn");
    EXPECT_EQ(screen->GemsCountText()->text(), std::to_string(ledger->TotalGems()))
        << "the display follows the ledger";
    // Counts this cue alone, so other sounds in the list do not matter.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), game::SoundCue::AcheivementFX), 1);
}

TEST_F(RewardBirds, ATapOnAnOpenDialogReachesNoBird) {
    Tap("GameUI/TopBar/SettingsButton");
    world->RunFor(0.5, 1.0 / 60.0);
    // Without a dialog really open, the checks below would say nothing about dialogs.
    ASSERT_NE(screen->CurrentState(), game::State::Main);
    auto* bird = BirdAt({360, 640});
    TapAt({360, 640});
    EXPECT_FALSE(bird->RewardeGiven);
    EXPECT_EQ(FlyIns(), 0u);
}

TEST_F(RewardBirds, ATapOnABarControlOverABirdWorksTheControlAndPaysNothing) {
    GameObject* menu = Find("GameUI/TopBar/MenuButton");
    // Placed exactly over the button, so the same point lies on both and the result shows which
    // one takes the tap.
    auto* bird = BirdAt(Centre(menu));
    TapAt(Centre(menu));
    EXPECT_FALSE(bird->RewardeGiven);
    EXPECT_NE(screen->CurrentState(), game::State::Main) << "the menu opened";
}

// The first tap pays the bird and buys nothing; the bird, paid, lets the next tap through.
TEST_F(RewardBirds, ATapThatPaysOnABirdNeverCountsOnTheBusinessUnderIt) {
    // Enough money for the button to work, so an unchanged store count after the first tap is the
    // bird's doing and not a lack of cash. The frame after it lets the scene take up the new
    // balance.
    ledger->SetBalance(1.0e6);
    world->Step(1.0 / 60.0);
    const Vec2 at = Centre(Find(kBuyFirst));
    auto* bird = BirdAt(at);
    // Kept as a starting point, so the test need not know how many stores the scene opens with.
    const int stores = Business(0)->BusinessInfo->BusinessCount;
    TapAt(at);
    EXPECT_TRUE(bird->RewardeGiven);
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, stores);
    TapAt(at);
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, stores + 1);
}

// A paid bird is not there for taps: a press held over it works the button under it, and an
// unpaid bird under it still pays.
TEST_F(RewardBirds, APaidBirdPassesAHeldPressToTheButtonUnderIt) {
    ledger->SetBalance(1.0e6);
    world->Step(1.0 / 60.0);
    const Vec2 at = Centre(Find(kBuyFirst));
    auto* bird = BirdAt(at);
    TapAt(at);
    ASSERT_TRUE(bird->RewardeGiven);
    const int stores = Business(0)->BusinessInfo->BusinessCount;
    // Press and release are four frames apart, so the paid bird has to stay out of the way for the
    // whole hold, and the hold must still count as one purchase.
    events.PointerDown(at);
    for (int i = 0; i < 4; ++i) world->Step(1.0 / 60.0);
    events.PointerUp(at);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, stores + 1);
}

TEST_F(RewardBirds, APaidBirdOverAnUnpaidOneLetsTheTapReachIt) {
    auto* under = BirdAt({360, 700});
    auto* over = BirdAt({400, 700});
    // The birds are 96 wide, so around their positions the lower one covers x from 312 to 408 and
    // the upper one from 352 to 448. A tap at 440 is on the upper bird only, while the later one
    // at 365 lies on both.
    TapAt({440, 700});  // on the upper bird alone
    ASSERT_TRUE(over->RewardeGiven);
    ASSERT_FALSE(under->RewardeGiven);
    TapAt({365, 700});
    EXPECT_TRUE(under->RewardeGiven) << "the tap went through the paid bird";
    EXPECT_EQ(FlyIns(), 2u);
}

// A scheduled bird shown again is a new appearance and pays again; the show itself resets it.
TEST_F(RewardBirds, AScheduledBirdPaysAgainEachTimeItIsShown) {
    GameObject* bird = Scheduler()->birdsArray[0].Get();
    ASSERT_NE(bird, nullptr);
    auto* touch = bird->GetComponent<TouchOnRewardedBirds>();
    int payouts = 0;
    auto paying = game::GameHandler::OnUpdateBalance.Connect([&] { ++payouts; });
    // Two rounds are needed because the first cannot show a reset: in the second, the flag has to
    // be false again before the tap, and the payout count has to go from 1 to 2.
    for (int show = 1; show <= 2; ++show) {
        bird->SetActive(true);
        world->RunFor(1.0, 1.0 / 60.0);  // on its way across the meadow
        ASSERT_FALSE(touch->RewardeGiven) << "show " << show;
        // The bird is moving, so the tap goes to where it is in this frame.
        TapAt(bird->transform.Position());
        EXPECT_TRUE(touch->RewardeGiven) << "show " << show;
        EXPECT_EQ(payouts, show) << "show " << show;
        // The bird has to be hidden first, as activating one that is already active would not be a
        // new appearance.
        bird->SetActive(false);  // the end of its appearance
        world->Step(1.0 / 60.0);
    }
}

// What the tutorial allows and shows before the tap, and what the tap must lead to. The second
// bird is asked for only when input is allowed and the hint was up: allowed without the hint still
// pays, but `secondBirds` stays 0.
struct BeeCase {
    const char* what;
    bool allowInput;
    bool hintShown;
    bool pays;
    int secondBirds;
};

class TutorialBee : public RewardBirds, public ::testing::WithParamInterface<BeeCase> {};

TEST_P(TutorialBee, TapsOnlyOnceTheTutorialTakesInput) {
    const BeeCase c = GetParam();
    auto* tutorial = Find("GameUI/Meadow")->AddComponent<FakeTutorial>();
    tutorial->allowInput = c.allowInput;
    // Puts the fake where the ledger's tutorial controller is looked up, so its input flag decides
    // about the tap and it receives the call for the second bird.
    ledger->_tutorialBirdController = tutorial;
    auto* hint = GameObject::Create("BirdTouchTutorial", Find("GameUI"));
    hint->SetActive(c.hintShown);
    screen->SetBirdTouchHint(hint);
    auto* bee = BirdAt({360, 700});
    // The tag goes on after the bird's first frame, so the test relies on it being read when the
    // tap comes.
    bee->gameObject()->SetTag(TouchOnRewardedBirds::kTutorialTag);
    TapAt({360, 700});
    EXPECT_EQ(bee->RewardeGiven, c.pays);
    EXPECT_EQ(FlyIns(), c.pays ? 1u : 0u);
    EXPECT_EQ(tutorial->secondBirds, c.secondBirds);
    // Fails only if the hint is still up although input was allowed. While input is not allowed it
    // passes either way, since the hint may stay.
    EXPECT_FALSE(hint->activeSelf() && c.allowInput) << "an allowed tap hides the hint";
    EXPECT_TRUE(sounds.empty()) << "the bee pays without the reward sound";
    // Where the first tap was refused this one is refused too, so the expected numbers are the
    // same for all cases.
    TapAt({360, 700});
    EXPECT_EQ(FlyIns(), c.pays ? 1u : 0u) << "a second tap pays nothing";
    EXPECT_EQ(tutorial->secondBirds, c.secondBirds);
}

// The last argument names each case from its `what`. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Bee, TutorialBee,
                         ::testing::Values(BeeCase{"NotYetAllowed", false, true, false, 0},
                                           BeeCase{"AllowedWithTheHint", true, true, true, 1},
                                           BeeCase{"AllowedWithoutTheHint", true, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// The same bird without the tag would pay at this spot. The tag sends the tap to the tutorial's
// rules, and this test installs no tutorial to allow it.
TEST_F(RewardBirds, TheBeeWithoutATutorialIgnoresTaps) {
    auto* bee = BirdAt({360, 700});
    bee->gameObject()->SetTag(TouchOnRewardedBirds::kTutorialTag);
    TapAt({360, 700});
    EXPECT_FALSE(bee->RewardeGiven);
}

// ---- fly-ins ----

struct FlyInCase {
    const char* what;
    bool cash;
};

class FlyInPulse : public RewardBirds, public ::testing::WithParamInterface<FlyInCase> {};

TEST_P(FlyInPulse, BothSpritesLandTheCountersPulseOnceAndTheCopyGoes) {
    const game::CashHolderPulse* pulse = Pulse();
    ASSERT_NE(pulse, nullptr);
    // Started directly on the screen, without a bird, so the test picks the kind of reward instead
    // of leaving it to chance.
    screen->FlyBirdReward(GetParam().cash ? game::RewardKind::Cash : game::RewardKind::Gems);
    ASSERT_EQ(FlyIns(), 1u);
    GameObject* copy = Find("GameUI/FlyIns")->GetChild(0);
    GameObject* target = Find(GetParam().cash ? "GameUI/TopBar/CashHolder" : "GameUI/TopBar/GemsHolder");
    world->RunFor(0.5, 1.0 / 60.0);
    GameObject* dude = copy->Find("Dude1");
    ASSERT_NE(dude, nullptr);
    EXPECT_TRUE(dude->activeSelf()) << "in flight";
    // The swell goes up and comes down again, so the largest scale over 60 frames, one second, is
    // kept; a single look could miss it. The balance holder is watched for gems too, because it
    // swells for both rewards.
    float largest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        world->Step(1.0 / 60.0);
        largest = std::max(largest, Find("GameUI/TopBar/CashHolder")->transform.localScale.x);
    }
    EXPECT_EQ(pulse->timesPlayed, 1) << "two sprites land, one pulse";
    EXPECT_GT(largest, 1.05f) << "the balance swells";
    EXPECT_FALSE(dude->activeSelf());
    EXPECT_FALSE(copy->Find("Dude2")->activeSelf());
    // Compares centres, so the sprite and the counter may differ in size.
    EXPECT_EQ(Centre(dude), Centre(target)) << "it landed on its counter";
    // This brings the flight to 2.5 seconds in all. The copy is gone by then, so `copy` and `dude`
    // must not be used below.
    world->RunFor(1.0, 1.0 / 60.0);
    EXPECT_EQ(FlyIns(), 0u) << "the copy removes itself after its flight";
    EXPECT_FALSE(pulse->enabled()) << "the animator is off again";
    EXPECT_EQ(pulse->timesPlayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Rewards, FlyInPulse,
                         ::testing::Values(FlyInCase{"Cash", true}, FlyInCase{"Gems", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RewardBirds, WithoutItsFirstSpriteTheSecondFliesAloneAndPulses) {
    auto* root = GameObject::Create("LoneGemFlyIn", Find("GameUI/FlyIns"));
    // Kept inactive while it is put together, so the animation cannot start before its points and
    // its sprite are set; activating the root below begins the flight.
    root->SetActive(false);
    auto* fly = root->AddComponent<game::GemAnimation>();
    // All three points lie where the sprite starts, so its final place on the gems counter comes
    // from the landing and not from the path.
    for (int i = 0; i < 3; ++i) {
        auto* p = GameObject::Create("Point", root);
        p->transform.SetPosition({360, 800});
        fly->cubes.push_back(p);
    }
    auto* sprite = GameObject::Create("Dude2", root);
    sprite->transform.SetPosition({360, 800});
    // Only the second sprite is given. The first stays unset, and the flight has to finish and
    // pulse without it.
    fly->dude2 = sprite;
    fly->speed = 1.0f;
    root->SetActive(true);
    world->RunFor(1.0, 1.0 / 60.0);
    EXPECT_EQ(Pulse()->timesPlayed, 1);
    EXPECT_FALSE(sprite->activeSelf());
    EXPECT_EQ(Centre(sprite), Centre(Find("GameUI/TopBar/GemsHolder")));
}

// ---- the birds of a running game ----

TEST_F(RewardBirds, TheLanesFlyBirdsAcrossTheMeadow) {
    Find("GameUI/Meadow/BirdLanes")->SetActive(true);
    // Long enough for lane A's first bird and too short for lane B's, hence the single child;
    // after three more seconds there are two.
    world->RunFor(2.1, 1.0 / 60.0);
    GameObject* lanes = Find("GameUI/Meadow/BirdLanes");
    ASSERT_EQ(lanes->childCount(), 1u);
    GameObject* bird = lanes->GetChild(0);
    const Vec2 start = bird->transform.Position();
    EXPECT_LT(start.x, 0.0f) << "lane A comes in from the left";
    world->RunFor(3.0, 1.0 / 60.0);
    EXPECT_GT(bird->transform.Position().x, start.x);
    EXPECT_EQ(lanes->childCount(), 2u) << "lane B's bird is out too";
}

// Past the tutorial the scheduled birds come by from the start, within the delay range; the
// lane birds only fly by and let every tap through.
TEST_F(RewardBirds, PastTheTutorialAScheduledBirdComesByFromTheStart) {
    EXPECT_TRUE(Find("GameUI/Meadow/RewardBirds")->activeInHierarchy());
    EXPECT_TRUE(Scheduler()->enabled());
    bool shown = false;
    // The longest delay plus one second of margin, in frames. A maximum of 10 would give 60 * 11 =
    // 660 frames.
    const int frames = static_cast<int>(60.0f * (Scheduler()->delayRangeMax + 1.0f));
    for (int i = 0; i < frames && !shown; ++i) {
        world->Step(1.0 / 60.0);
        // Once true, `shown` stays true whatever the remaining birds say, and it ends the outer
        // loop.
        for (const auto& b : Scheduler()->birdsArray) shown = shown || b->activeSelf();
    }
    EXPECT_TRUE(shown) << "within the delay range";
}

TEST_F(RewardBirds, LaneBirdsFlyByWithoutTakingTaps) {
    Find("GameUI/Meadow/BirdLanes")->SetActive(true);
    world->RunFor(2.1, 1.0 / 60.0);
    GameObject* lanes = Find("GameUI/Meadow/BirdLanes");
    ASSERT_EQ(lanes->childCount(), 1u);
    GameObject* bird = lanes->GetChild(0);
    // Two separate things keep these birds out of play: with no touch component they cannot pay,
    // and with an image that is no raycast target they do not block what lies under them.
    EXPECT_EQ(bird->GetComponent<TouchOnRewardedBirds>(), nullptr);
    EXPECT_FALSE(bird->GetComponent<engine::Image>()->raycastTarget);
}

}  // namespace
