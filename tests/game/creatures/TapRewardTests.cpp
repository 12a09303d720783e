// The tap on a reward bird: one payout per touch whatever the frames do, the reward's draws,
// the misses, and a paid bird.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/widgets/Collider2D.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "game/audio/SoundCues.h"
#include "game/core/GameHandler.h"
#include "game/creatures/TouchOnRewardedBirds.h"

using engine::GameObject;
using engine::Vec2;
using game::GameHandler;
using game::TouchOnRewardedBirds;

namespace {

// Where the tests tap. kElsewhere lies 300 across and 700 down from kOnBird, far beyond the 80 by
// 80 box that Bird() gives a bird, so a tap there cannot land on a bird placed at kOnBird.
constexpr Vec2 kOnBird{200, 200};
constexpr Vec2 kElsewhere{500, 900};

// Counts what a tap causes instead of looking inside the bird: payouts goes up with each balance
// update of the ledger, sounds with each reward cue. Members are destroyed in reverse order, so
// the connection and the event system go before the world they work with.
struct TapRewards : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::EventSystem events;
    GameHandler* ledger = nullptr;
    engine::ScopedConnection changes;
    int payouts = 0;
    int sounds = 0;

    void SetUp() override {
        engine::Input::Reset();
        engine::Random::InitState(3);
        ledger = GameObject::Create("Ledger")->AddComponent<GameHandler>();
        // The comparison adds 1 for the reward cue and 0 for other cues, so unrelated sounds leave
        // the count alone. The handler captures the fixture, which is why TearDown takes it out of
        // the services again.
        engine::Services::Set<game::SoundCueHandler>(std::make_shared<game::SoundCueFunction>(
            [this](game::SoundCue cue) { sounds += cue == game::SoundCue::AcheivementFX; }));
        // The ledger gets its first frame before the counter is connected, so an update it raises
        // while starting is not taken for a payout.
        world.Step(0.02);
        changes = GameHandler::OnUpdateBalance.Connect([this] { ++payouts; });
    }
    void TearDown() override {
        engine::Services::Reset<game::SoundCueHandler>();
        engine::Input::Reset();
    }
    // The bird is live as soon as it is created. Tests run one frame before they touch it, so the
    // tap meets a bird that has already started.
    TouchOnRewardedBirds* Bird(Vec2 at, const char* name = "Bird") {
        auto* b = GameObject::Create(name);
        b->transform.SetPosition(at);
        b->transform.size = {80, 80};
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::BoxCollider2D>();
        return b->AddComponent<TouchOnRewardedBirds>();
    }
    void Frame(double dt = 1.0 / 60.0) { world.Step(dt); }
};

// What the player's pointer does, frame by frame.
struct TouchScript {
    // Also used as the end of the generated test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* what;
    std::function<void(TapRewards&)> play;
    // Zero also means that the bird must still count as unpaid afterwards, since the test compares
    // RewardeGiven with payouts > 0.
    int payouts;
};

class OnePayoutPerTouch : public TapRewards, public ::testing::WithParamInterface<TouchScript> {};

TEST_P(OnePayoutPerTouch, WhateverTheFramesDo) {
    auto* bird = Bird(kOnBird);
    Frame();
    GetParam().play(*this);
    EXPECT_EQ(payouts, GetParam().payouts);
    EXPECT_EQ(bird->RewardeGiven, GetParam().payouts > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, OnePayoutPerTouch,
    ::testing::Values(TouchScript{"PaysInTheFrameItBegins",
                                  [](TapRewards& t) {
                                      t.events.PointerDown(kOnBird);
                                      t.Frame();
                                  },
                                  1},
                      TouchScript{"HeldAndMovedPaysNothingMore",
                                  [](TapRewards& t) {
                                      t.events.PointerDown(kOnBird);
                                      t.Frame();
                                      // The pointer drifts from 0 to 19 units to the right, one
                                      // unit a frame, less than half the bird's width of 80. The
                                      // touch stays on the bird, and neither the held frames nor
                                      // the release may pay again.
                                      for (int i = 0; i < 20; ++i) {
                                          t.events.PointerMove(kOnBird + Vec2{static_cast<float>(i), 0});
                                          t.Frame();
                                      }
                                      t.events.PointerUp(kOnBird);
                                      t.Frame();
                                  },
                                  1},
                      TouchScript{"LiftedAndTouchedAgainPaysNothingMore",
                                  [](TapRewards& t) {
                                      // Three complete touches with no ResetReward between them:
                                      // the first pays, and the other two find the bird already
                                      // paid.
                                      for (int i = 0; i < 3; ++i) {
                                          t.events.PointerDown(kOnBird);
                                          t.Frame();
                                          t.events.PointerUp(kOnBird);
                                          t.Frame();
                                      }
                                  },
                                  1},
                      TouchScript{"OneLongFrameOfManyFixedSteps",
                                  [](TapRewards& t) {
                                      // The tap is sent before a frame of 0.3 s, about eighteen
                                      // times the usual 1/60 s. The second long frame would show a
                                      // payout that was repeated late.
                                      t.events.Tap(kOnBird);
                                      t.Frame(0.3);
                                      t.Frame(0.3);
                                  },
                                  1},
                      TouchScript{"TwoClicksInOneFrame",
                                  [](TapRewards& t) {
                                      // Two presses reach the bird before it has run a frame, so
                                      // the first must mark it as paid before the second is
                                      // handled. The extra frame would catch a second payout put
                                      // off until later.
                                      t.events.Tap(kOnBird);
                                      t.events.PointerDown(kOnBird);
                                      t.Frame();
                                      t.Frame();
                                  },
                                  1},
                      TouchScript{"ATouchThatSlidesOntoTheBirdPaysNothing",
                                  [](TapRewards& t) {
                                      // The press begins away from the bird and only the move and
                                      // the release are over it. Nothing is paid, because what
                                      // counts is where the touch began.
                                      t.events.PointerDown(kElsewhere);
                                      t.Frame();
                                      t.events.PointerMove(kOnBird);
                                      t.Frame();
                                      t.events.PointerUp(kOnBird);
                                      t.Frame();
                                  },
                                  0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TapRewards, ADrawIsWholeCashInItsRangeOrOneToThreeGemsAboutHalfEach) {
    // With even odds 400 taps give about 200 cash rewards, with a standard deviation of 10. The
    // limits of 160 and 240 at the end are four deviations away, and the seed fixed in SetUp makes
    // the run repeat exactly.
    constexpr int kTaps = 400;
    int cash = 0;
    for (int i = 0; i < kTaps; ++i) {
        auto* bird = Bird(kOnBird);
        Frame();
        const double balance = ledger->CurrentBalance();
        const int gems = ledger->TotalGems();
        // Cleared in each round so that the check below counts this bird alone. The sound counter
        // is left to run and is compared with the total at the end.
        payouts = 0;
        events.Tap(kOnBird);
        Frame();
        ASSERT_EQ(payouts, 1) << "tap " << i << ": the ledger is called once";
        const double paid = ledger->CurrentBalance() - balance;
        const int gemsPaid = ledger->TotalGems() - gems;
        // The change in balance tells the kind of reward: cash is at least 10000, so a difference
        // of exactly zero means that gems were drawn.
        if (paid != 0.0) {
            ++cash;
            EXPECT_EQ(gemsPaid, 0);
            EXPECT_GE(paid, 10000.0);
            EXPECT_LT(paid, 40000.0);
            // The cast drops any fraction, so 12345.5 would be compared with 12345 and fail.
            // Amounts below 40000 fit an int easily.
            EXPECT_EQ(paid, static_cast<double>(static_cast<int>(paid))) << "whole amounts";
        } else {
            EXPECT_GE(gemsPaid, 1);
            EXPECT_LE(gemsPaid, 3);
        }
        // All birds stand on the same spot, so the old one goes, with a frame to let it go, before
        // the next is made. Each tap then has one bird to land on.
        GameObject::Destroy(bird->gameObject());
        Frame();
    }
    EXPECT_GT(cash, kTaps * 4 / 10);
    EXPECT_LT(cash, kTaps * 6 / 10);
    EXPECT_EQ(sounds, kTaps) << "the reward sound with every payout";
}

// The log tells what a tap earned, once, and nothing for the birds it did not land on: a
// window left open would write a line per tap for each bird on screen.
TEST_F(TapRewards, ATouchLogsOneLineForItsPayoutAndNothingForTheBirdsItMissed) {
    Bird(kOnBird, "Hit");
    Bird({600, 200}, "Missed");
    Bird({600, 600}, "MissedToo");
    Frame();
    // Capturing starts after the birds' first frame, so lines written while they start are not
    // counted.
    engine::LogCapture log;
    events.Tap(kElsewhere);
    Frame();
    EXPECT_TRUE(log.Lines().empty()) << "a tap on no bird";
    events.Tap(kOnBird);
    Frame();
    EXPECT_EQ(payouts, 1);
    ASSERT_EQ(log.Count("Reward bird 'Hit' paid "), 1u);
    // "Missed" is also the beginning of "MissedToo", so this one count covers both birds.
    EXPECT_EQ(log.Count("Missed"), 0u);
    // Either reward may be drawn, so the ledger decides which wording to look for. This relies on
    // a ledger that starts without cash.
    const bool cash = ledger->CurrentBalance() > 0.0;
    EXPECT_EQ(log.Count(cash ? "paid $ " : " gem"), 1u);
    EXPECT_EQ(log.Count("MISS"), 0u);
}

TEST_F(TapRewards, OfTwoOverlappingBirdsOnlyTheTopOnePays) {
    auto* under = Bird(kOnBird, "Under");
    auto* over = Bird(kOnBird + Vec2{10, 0}, "Over");
    Frame();
    // The birds are 10 units apart and the tap falls midway, inside both boxes. The one made later
    // is drawn on top and takes it.
    events.Tap(kOnBird + Vec2{5, 0});
    Frame();
    EXPECT_FALSE(under->RewardeGiven);
    EXPECT_TRUE(over->RewardeGiven);
    EXPECT_EQ(payouts, 1);
}

TEST_F(TapRewards, APaidBirdStaysQuietAndLetsTapsThrough) {
    auto* bird = Bird(kOnBird);
    Frame();
    events.Tap(kOnBird);
    Frame();
    ASSERT_EQ(payouts, 1);
    // Paying switches the image's raycast target off, so a paid bird no longer blocks whatever
    // lies beneath it. ResetReward switches it on again below, and the same bird can then pay a
    // second time.
    EXPECT_FALSE(bird->GetComponent<engine::Image>()->raycastTarget);
    engine::LogCapture log;
    events.Tap(kOnBird);
    Frame();
    EXPECT_EQ(payouts, 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(log.Lines().empty());
    bird->ResetReward();  // shown again, as a scheduled bird is
    EXPECT_TRUE(bird->GetComponent<engine::Image>()->raycastTarget);
    events.Tap(kOnBird);
    Frame();
    EXPECT_EQ(payouts, 2);
}

TEST_F(TapRewards, AnythingElseThatTakesTheTapOverTheBirdKeepsItFromTheBird) {
    auto* bird = Bird(kOnBird);
    auto* button = GameObject::Create("Button");
    button->transform.SetPosition(kOnBird);
    // Smaller than the bird but centred on the same point, so it covers the tapped spot. An image
    // that accepts raycasts is enough to take the tap; no click handler is needed.
    button->transform.size = {60, 60};
    button->AddComponent<engine::Image>();  // drawn after the bird: on top
    Frame();
    events.Tap(kOnBird);
    Frame();
    EXPECT_FALSE(bird->RewardeGiven);
    EXPECT_EQ(payouts, 0);
}

}  // namespace
