// The scheduler of the three reward birds and the hook that ends an appearance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/creatures/OnDisableBird.h"
#include "game/creatures/RandomRewardHandler.h"

using engine::GameObject;
using game::OnDisableBird;
using game::RandomRewardHandler;

namespace {

// The scheduler picks a bird, waits a random delay between 3 and 5 seconds and shows it; when a
// shown bird is hidden, its OnDisableBird hook asks the scheduler to hide all the birds and
// schedule the next appearance. The tests follow this loop by stepping the world and counting
// active birds, with tempRandom telling which bird was picked last. The step is a power of two, so
// summed times stay exact and the bounds need at most one step of slack.
constexpr double kDt = 0.125;

struct BirdScheduler : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    RandomRewardHandler* scheduler = nullptr;
    std::vector<GameObject*> birds;

    // Everything is set up under an inactive parent with the scheduler component disabled, so
    // activating the parent at the end schedules nothing. Tests start an appearance themselves, by
    // enabling the component or by calling EnableRandomBird.
    void SetUp() override {
        engine::Random::InitState(11);
        auto* o = GameObject::Create("Scheduler");
        o->SetActive(false);
        scheduler = o->AddComponent<RandomRewardHandler>();
        scheduler->SetEnabled(false);
        scheduler->delayRangeMin = 3.0f;
        scheduler->delayRangeMax = 5.0f;
        for (int i = 0; i < 3; ++i) {
            auto* b = GameObject::Create("Bird" + std::to_string(i), o);
            b->AddComponent<OnDisableBird>();
            b->SetActive(false);
            birds.push_back(b);
            scheduler->birdsArray.push_back(b);
        }
        o->SetActive(true);
        world.Step(kDt);
    }
    int Shown() const {
        int n = 0;
        for (const GameObject* b : birds) n += b->activeSelf() ? 1 : 0;
        return n;
    }
    // Runs until a bird shows (or `limit` seconds pass); the seconds it took.
    double UntilShown(double limit) {
        // The result is rounded up to whole steps: a delay of 3.1 s is seen at 3.125 s. If nothing
        // shows, it returns about the limit, so callers check Shown() as well.
        const double start = world.gameTime();
        while (Shown() == 0 && world.gameTime() - start < limit) world.Step(kDt);
        return world.gameTime() - start;
    }
};

TEST_F(BirdScheduler, NothingShowsUntilItIsEnabled) {
    // Thirty seconds is six times the longest delay, so an appearance scheduled by mistake would
    // have shown.
    world.RunFor(30.0, kDt);
    EXPECT_EQ(Shown(), 0);
}

// Enabled, it shows one bird within the range; enabled again while enabled, nothing more; off
// and on again, it re-arms.
TEST_F(BirdScheduler, EachEnablingSchedulesOneAppearance) {
    scheduler->SetEnabled(true);
    scheduler->SetEnabled(true);
    const double waited = UntilShown(10.0);
    EXPECT_GE(waited, 3.0);
    EXPECT_LE(waited, 5.0 + kDt);
    EXPECT_EQ(Shown(), 1);
    GameObject* shown = birds[static_cast<size_t>(scheduler->tempRandom)];
    EXPECT_TRUE(shown->activeSelf());
    world.RunFor(10.0, kDt);
    EXPECT_EQ(Shown(), 1) << "one enabling, one appearance";

    // The component is disabled when the bird goes, yet the next appearance still comes: the
    // hook's request does not depend on the component being enabled.
    scheduler->SetEnabled(false);
    shown->SetActive(false);  // its appearance ends: the hook schedules the next
    world.Step(kDt);
    EXPECT_EQ(Shown(), 0);
    EXPECT_LE(UntilShown(10.0), 5.0 + kDt);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(BirdScheduler, TwoQuickCallsShowTheLatestPickWhenTheShorterWaitEnds) {
    scheduler->EnableRandomBird();
    world.Step(kDt);
    scheduler->EnableRandomBird();
    // The second call overwrites the pick that both waits share, so whichever wait ends first
    // shows this bird.
    const int latest = scheduler->tempRandom;
    const double first = UntilShown(10.0);
    EXPECT_LE(first, 5.0 + kDt);
    ASSERT_EQ(Shown(), 1);
    EXPECT_TRUE(birds[static_cast<size_t>(latest)]->activeSelf());
    // Six seconds is longer than the longest delay, so the second wait has surely ended.
    world.RunFor(6.0, kDt);  // the other wait ends too: it finds the bird shown already
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(birds[static_cast<size_t>(latest)]->activeSelf());
}

TEST_F(BirdScheduler, TheEndOfAnAppearanceHidesAllOnTheNextFrameAndShowsOneWithinTheRange) {
    scheduler->EnableRandomBird();
    UntilShown(10.0);
    ASSERT_EQ(Shown(), 1);
    GameObject* ending = birds[static_cast<size_t>(scheduler->tempRandom)];
    ending->SetActive(false);
    world.Step(kDt);
    EXPECT_EQ(Shown(), 0) << "all three hidden one frame later";
    const double waited = UntilShown(10.0);
    // One step has already run since the bird was hidden, so the measured wait may be that much
    // shorter than the delay.
    EXPECT_GE(waited, 3.0 - kDt);
    EXPECT_LE(waited, 5.0 + kDt);
    EXPECT_EQ(Shown(), 1);
    world.RunFor(10.0, kDt);
    EXPECT_EQ(Shown(), 1) << "exactly one appearance follows";
}

// The hide step fires the hook of every bird still showing, and each asks for one more.
TEST_F(BirdScheduler, HidingABirdStillShowingAsksForOneMore) {
    scheduler->EnableRandomBird();
    UntilShown(10.0);
    GameObject* ending = birds[static_cast<size_t>(scheduler->tempRandom)];
    // The next index, wrapping from 2 to 0, so it is never the bird that is ending.
    GameObject* other = birds[(static_cast<size_t>(scheduler->tempRandom) + 1) % 3];
    other->SetActive(true);
    ending->SetActive(false);
    world.Step(kDt);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(world.RoutineCount(), 2u + 1u)
        << "two appearances pending, and the hide the second hook asked for";
}

TEST_F(BirdScheduler, AHookWithoutASchedulerDoesNothing) {
    auto* lone = GameObject::Create("LoneBird");
    auto* hook = lone->AddComponent<OnDisableBird>();
    scheduler->gameObject()->SetActive(false);  // the scene's one scheduler is not active
    // The hook looks for its scheduler when its bird is shown. Hiding and showing the bird while
    // the scheduler is inactive makes it look again and find none.
    lone->SetActive(false);
    lone->SetActive(true);
    EXPECT_FALSE(hook->_randomRewardHandler);
    lone->SetActive(false);
    scheduler->gameObject()->SetActive(true);
    // Long enough for a hide request wrongly sent by the lone bird to end in an appearance.
    world.RunFor(20.0, kDt);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(BirdScheduler, TheHookFindsTheSchedulerEachTimeItIsShown) {
    auto* hook = birds[0]->GetComponent<OnDisableBird>();
    birds[0]->SetActive(true);
    EXPECT_EQ(hook->_randomRewardHandler.Get(), scheduler);
}

}  // namespace
