// The two effect components the birds need: the fly-in copy's self-removal and the scheduled
// bird's self-deactivation after its clip.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Animation.h"
#include "game/effects/DeactivateAfterAnimation.h"
#include "game/effects/DestoryObject.h"

using engine::GameObject;

namespace {

struct BirdEffects : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    // Set up hidden, then shown, as a template does.
    GameObject* FlyIn(float delay) {
        auto* o = GameObject::Create("FlyIn");
        o->SetActive(false);
        o->AddComponent<game::DestoryObject>()->delay = delay;
        o->SetActive(true);
        return o;
    }
};

TEST_F(BirdEffects, DestroyWithNoDelayGoesOnTheNextFrame) {
    world.Step(0.02);
    GameObject* o = FlyIn(0.0f);
    engine::Ref<GameObject> ref = o;
    EXPECT_TRUE(ref) << "still there until a frame has run";
    world.Step(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(BirdEffects, DestroyWaitsItsDelayInGameTime) {
    GameObject* o = FlyIn(1.0f);
    engine::Ref<GameObject> ref = o;
    world.RunFor(0.96, 0.02);
    EXPECT_TRUE(ref);
    world.RunFor(0.06, 0.02);
    EXPECT_FALSE(ref);
}

TEST_F(BirdEffects, DeactivateAfterTheClipsLengthInRealTime) {
    auto* o = GameObject::Create("Bird");
    o->SetActive(false);
    o->AddComponent<engine::Animation>()->AddClip("Flight", 1.5f);
    auto* end = o->AddComponent<game::DeactivateAfterAnimation>();
    end->animationclip = "Flight";
    o->SetActive(true);
    world.RunFor(1.4, 0.02);
    EXPECT_TRUE(o->activeSelf());
    world.RunFor(0.2, 0.02);
    EXPECT_FALSE(o->activeSelf());
    // Shown again, it waits its clip again. One long frame: the game clock moves a third of a
    // second, real time the whole two seconds.
    o->SetActive(true);
    world.Step(2.0);
    EXPECT_LT(world.deltaTime(), 0.5f);
    world.Step(0.02);
    EXPECT_FALSE(o->activeSelf()) << "real time, not game time";
}

TEST_F(BirdEffects, DeactivateWithoutTheClipWaitsItsFallbackAndSaysSo) {
    engine::LogCapture log;
    auto* o = GameObject::Create("Bird");
    o->SetActive(false);
    auto* end = o->AddComponent<game::DeactivateAfterAnimation>();
    end->animationclip = "Missing";
    end->fallbackLength = 0.5f;
    o->SetActive(true);
    EXPECT_TRUE(log.Contains("no clip \"Missing\""));
    world.RunFor(0.56, 0.02);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
