/*
 * Steps tweens on a manual clock and checks in which frame they end, where they leave the object
 * and which callbacks they make. They are started through the Tween helpers or directly on the
 * world's TweenSystem and advance only when the test steps the world, so the expected frame is the
 * duration divided by the frame time. Routines that wait for a tween are held against the same
 * frame count, and the easing curves are sampled directly. Destroyed targets and misbehaving
 * callbacks must leave no active tween behind.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Debug.h"
#include "engine/Tween.h"

#include <stdexcept>
#include <string>

using namespace engine;
using namespace enginetest;

TEST(Tween, MoveCompletesOnTheFrameItsTimeHasPassed) {
    TestWorld t;
    auto* o = GameObject::Create("O");
    int completions = 0;
    int64_t completedAt = 0;
    Tween::MoveTo(o, {100, 50}, 1.0f, [&] {
        ++completions;
        completedAt = Time::FrameCount();
    });
    // 25 frames of 0.02 s are half of the second, and the object is halfway: without an ease
    // given, the move is linear.
    t.Frames(25);
    EXPECT_NEAR(o->transform.Position().x, 50.0f, 0.01f);
    // Now at frame 49, or 0.98 s, one frame short of the end.
    t.Frames(24);
    EXPECT_EQ(completions, 0);
    t.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 50);
    EXPECT_EQ(o->transform.Position(), Vec2(100, 50));
    t.Frames(10);
    EXPECT_EQ(completions, 1) << "one completion callback";
}

TEST(Tween, PathFollowsTheBezierAndFacesAlongIt) {
    TestWorld t;
    auto* parent = GameObject::Create("Parent");
    // The parent stands off the origin on purpose: if the path and Position() were meant in
    // different coordinates, the checks below would be 10 off.
    parent->transform.localPosition = {10, 10};
    auto* o = GameObject::Create("O", parent);
    const std::array<Vec2, 4> path{Vec2{0, 0}, Vec2{0, 100}, Vec2{100, 100}, Vec2{100, 0}};
    bool done = false;
    Tween::MovePath(o, path, 0.5f, true, [&] { done = true; });
    t.Frames(12);
    // 12 frames are 0.24 s of 0.5 s, so the curve is read at 0.48. The remaining 13 frames bring
    // the time to exactly 0.5 s.
    const Vec2 mid = TweenSystem::Bezier(path, 12 * 0.02f / 0.5f);
    EXPECT_NEAR(o->transform.Position().x, mid.x, 0.01f);
    EXPECT_NEAR(o->transform.Position().y, mid.y, 0.01f);
    t.Frames(13);
    EXPECT_TRUE(done);
    EXPECT_NEAR(o->transform.Position().x, 100.0f, 1e-3f);
    // At the end the path heads straight up the screen (towards smaller y): -90 degrees.
    EXPECT_NEAR(o->transform.localRotation, -90.0f, 0.01f);
}

TEST(Tween, DestroyedObjectEndsItsTweenSilently) {
    TestWorld t;
    auto* o = GameObject::Create("O");
    bool done = false;
    Tween::MoveTo(o, {1, 1}, 0.1f, [&] { done = true; });
    // Destroyed before the first frame; the ten frames then cover twice the tween's 0.1 s, so a
    // completion would have had time to show.
    GameObject::Destroy(o);
    t.Frames(10);
    EXPECT_FALSE(done);
    EXPECT_EQ(t.world.tweens().ActiveCount(), 0u);
}

TEST(Tween, FollowsTheGameClockNotTheRealClock) {
    TestWorld t;
    auto* o = GameObject::Create("O");
    bool done = false;
    Tween::MoveTo(o, {1, 1}, 1.0f, [&] { done = true; });
    t.Frame(0.02);
    // The game clock stands at about 0.35 s after this, short of the tween's 1 s, although more
    // than 30 s have gone by.
    t.Frame(30.0);  // a long real gap moves the game clock by at most 1/3 s
    EXPECT_FALSE(done);
}

// A long tween ends on the same frame as a routine's Wait of the same length, whatever the
// frame rate: both count game time the same way.
struct TweenTimingCase {
    const char* name;
    double frame;
    float duration;
    // Duration divided by frame time: 10 s at 0.016 s is 625 frames, 60 s at 144 frames a second
    // is 8640. Over so many additions, rounding in the summed time could shift the end by a frame.
    int64_t expectedFrame;
};

class TweenTiming : public ::testing::TestWithParam<TweenTimingCase> {};

TEST_P(TweenTiming, EndsWithAWaitOfTheSameLength) {
    struct Timer : Component {
        int64_t at = 0;
        Routine Run(float seconds) {
            co_await Wait(seconds);
            at = Time::FrameCount();
        }
    };
    const auto& c = GetParam();
    TestWorld t;
    auto* o = GameObject::Create("O");
    auto* timer = o->AddComponent<Timer>();
    int64_t tweenAt = 0;
    Tween::MoveTo(o, {1, 1}, c.duration, [&] { tweenAt = Time::FrameCount(); });
    timer->StartCoroutine(timer->Run(c.duration));
    // Three frames more than needed, so an end that comes late is reported with its frame number
    // instead of as 0.
    t.Frames(static_cast<int>(c.expectedFrame) + 3, c.frame);
    EXPECT_EQ(timer->at, c.expectedFrame);
    EXPECT_EQ(tweenAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTiming,
                         ::testing::Values(TweenTimingCase{"TenSecondsAt16ms", 0.016, 10.0f, 625},
                                           TweenTimingCase{"TwentySecondsAt60Hz", 1.0 / 60.0, 20.0f, 1200},
                                           TweenTimingCase{"MinuteAt30Hz", 1.0 / 30.0, 60.0f, 1800},
                                           TweenTimingCase{"MinuteAt144Hz", 1.0 / 144.0, 60.0f, 8640}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Waits for a tween of another object and notes the frame it goes on.
class TweenWaiter : public Component {
public:
    // Stays -1 until the routine goes on, which no frame count can be mistaken for.
    int64_t resumedAt = -1;
    Routine Follow(GameObject* target, float seconds) {
        co_await WaitForTween(Tween::MoveTo(target, {10, 0}, seconds));
        resumedAt = Time::FrameCount();
    }
};
}  // namespace

TEST(WaitForTween, GoesOnInTheFrameAfterTheTweenEnds) {
    TestWorld t;
    auto* coin = GameObject::Create("Coin");
    auto* w = GameObject::Create("W")->AddComponent<TweenWaiter>();
    w->StartCoroutine(w->Follow(coin, 1.0f));
    // The tween ends in frame 50 and the coin is already at its target, yet the routine is still
    // waiting; it goes on in frame 51.
    t.Frames(50);
    EXPECT_EQ(coin->transform.Position(), Vec2(10, 0));
    EXPECT_EQ(w->resumedAt, -1);
    t.Frame();
    EXPECT_EQ(w->resumedAt, 51);
}

TEST(WaitForTween, AnObjectDestroyedMidwayEndsTheWait) {
    TestWorld t;
    auto* coin = GameObject::Create("Coin");
    auto* w = GameObject::Create("W")->AddComponent<TweenWaiter>();
    w->StartCoroutine(w->Follow(coin, 1.0f));
    t.Frames(10);
    GameObject::Destroy(coin);
    t.Frames(2);
    // Frame 12 is the second after the Destroy, long before the 51 of an undisturbed tween. The
    // routine count of 0 shows that it ran to its end and was not left waiting.
    EXPECT_EQ(w->resumedAt, 12);
    EXPECT_EQ(t.world.RoutineCount(), 0u);
}

TEST(WaitForTween, ARoutineOnTheTweenedObjectEndsWithIt) {
    TestWorld t;
    auto* coin = GameObject::Create("Coin");
    // Here the waiting component sits on the tweened object itself, so the routine and the tween
    // lose their owner together.
    auto* w = coin->AddComponent<TweenWaiter>();
    w->StartCoroutine(w->Follow(coin, 1.0f));
    t.Frames(10);
    GameObject::Destroy(coin);
    // Runs to frame 70, past the point where both would have ended normally, so a leftover of
    // either would show in the counts.
    t.Frames(60);
    EXPECT_EQ(t.world.RoutineCount(), 0u);
    EXPECT_EQ(t.world.tweens().ActiveCount(), 0u);
}

// A tween's callbacks are game code: one that throws or clears the tweens must not take the
// frame (and the game) down with it, nor stop the other tweens.
struct CallbackCase {
    const char* name;
    bool throwsInApply;
    bool throwsOnComplete;
    bool clearsOnComplete;
};
const CallbackCase kCallbackCases[] = {
    {"ThrowsWhileMoving", true, false, false},
    {"ThrowsWhenDone", false, true, false},
    {"ClearsEveryTweenWhenDone", false, false, true},
};

class TweenCallback : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(TweenCallback, LeavesTheFrameAndTheOtherTweensAlone) {
    const auto& k = GetParam();
    TestWorld t;
    auto* owner = GameObject::Create("Owner");
    auto* other = GameObject::Create("Other");
    TweenSystem& tweens = t.world.tweens();
    engine::LogCapture log;
    // At 0.02 s this tween lasts a single frame, so its step and its completion both fall within
    // the frames run below.
    tweens.Value(
        owner, 0.0f, 1.0f, 0.02f,
        [&](float) {
            if (k.throwsInApply) throw std::runtime_error("bad step");
        },
        [&] {
            if (k.throwsOnComplete) throw std::runtime_error("bad end");
            if (k.clearsOnComplete) tweens.Clear();
        });
    // Started after the owner's tween, so they are still to be handled if tweens run in order of
    // creation: an exception or a Clear in the middle of that pass would strike while they wait.
    for (int i = 0; i < 3; ++i) Tween::MoveTo(other, {5, 5}, 0.02f);
    EXPECT_NO_THROW(t.Frames(3));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // After a Clear it is left open how far the other object got, and nothing has failed that
    // could be logged.
    if (!k.clearsOnComplete) {
        EXPECT_EQ(other->transform.Position(), Vec2(5, 5));
        // Both exception texts begin with "bad", so one check serves the throwing step and the
        // throwing completion.
        EXPECT_TRUE(log.Contains("A tween on 'Owner' failed: bad"));
    }
}
INSTANTIATE_TEST_SUITE_P(Tween, TweenCallback, ::testing::ValuesIn(kCallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Easing : public ::testing::TestWithParam<Ease> {};

TEST_P(Easing, StartsAtZeroAndEndsAtOne) {
    // Compared exactly, not within a tolerance: a tween that ends must land on its target, so the
    // curve may not stop just short of 1.
    EXPECT_EQ(Eased(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Eased(GetParam(), 1.0f), 1.0f);
    EXPECT_EQ(Eased(GetParam(), -0.5f), 0.0f) << "before the start";
    EXPECT_EQ(Eased(GetParam(), 1.5f), 1.0f) << "past the end";
}

TEST_P(Easing, NeverGoesBackExceptTheOvershoot) {
    // Out-back passes 1 and returns: it rises until its peak, then falls to 1.
    float last = 0.0f;
    bool falling = false;
    for (int i = 1; i <= 100; ++i) {
        const float v = Eased(GetParam(), i / 100.0f);
        // Once set, this stays set: after the first fall the curve may not rise again, apart from
        // a millionth for rounding.
        if (v < last) falling = true;
        if (GetParam() != Ease::OutBack) {
            EXPECT_GE(v, last) << "at " << i / 100.0f;
        }
        if (falling) {
            EXPECT_LE(v, last + 1e-6f) << "rises again at " << i / 100.0f;
        }
        last = v;
    }
}
INSTANTIATE_TEST_SUITE_P(Tween, Easing,
                         ::testing::Values(Ease::Linear, Ease::OutCubic, Ease::OutBack, Ease::InOutCubic));

TEST(Tween, OutEasesAreAheadOfLinearHalfway) {
    // The usual cubic ease-out is 1 - (1 - t)^3, which gives 0.875 at the halfway point.
    EXPECT_GT(Eased(Ease::OutCubic, 0.5f), 0.5f);
    EXPECT_GT(Eased(Ease::OutBack, 0.8f), 1.0f) << "the overshoot";
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.5f), 0.5f);
}

struct ScaleCase {
    const char* name;
    float from, to;
    Ease ease;
    double frame;  // seconds of each frame; a long one jumps past the end
};
// In float arithmetic from + (to - from) need not give back to, as with 0.1 and 0.7, so the last
// step has to deliver the target itself. The frame of 0.5 s passes the whole 0.18 s at once, even
// with the game clock held to 1/3 s.
const ScaleCase kScaleCases[] = {
    {"PopIn", 0.85f, 1.0f, Ease::OutBack, 0.02},      {"PopInLongFrame", 0.85f, 1.0f, Ease::OutBack, 0.5},
    {"PressDown", 1.0f, 0.95f, Ease::OutCubic, 0.02}, {"PulseBack", 1.15f, 1.0f, Ease::InOutCubic, 0.016},
    {"Odd", 0.1f, 0.7f, Ease::Linear, 0.03},          {"OddValue", 0.3f, 0.9f, Ease::OutCubic, 0.07},
};

class ScaleTween : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTween, EndsExactlyOnTheTarget) {
    const auto& k = GetParam();
    TestWorld t;
    auto* o = GameObject::Create("O");
    o->transform.localScale = {k.from, k.from};
    float value = -1.0f;
    // The same range runs twice, once as a plain value and once as the object's scale, so both
    // ways of ending are checked. The -1 set before lies outside all the ranges and would show
    // that the callback never came.
    t.world.tweens().Value(o, k.from, k.to, 0.18f, k.ease, [&](float v) { value = v; });
    Tween::ScaleTo(o, {k.to, k.to}, 0.18f, k.ease);
    // The division is cut to a whole number, so two frames are added: 0.18 s at 0.07 s gives 2 + 2
    // = 4 frames, or 0.28 s.
    t.Frames(static_cast<int>(0.18 / k.frame) + 2, k.frame);
    EXPECT_EQ(o->transform.localScale, Vec2(k.to, k.to));
    EXPECT_EQ(value, k.to);
    EXPECT_EQ(t.world.tweens().ActiveCount(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Tween, ScaleTween, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, ScaleKilledWithItsObjectCallsNothing) {
    TestWorld t;
    auto* o = GameObject::Create("O");
    bool done = false;
    Tween::ScaleTo(o, {2, 2}, 0.2f, Ease::OutBack, [&] { done = true; });
    // Three frames are 0.06 s of 0.2 s, so the object goes while its scale is still moving; the 20
    // frames after that would reach the end of the tween.
    t.Frames(3);
    GameObject::Destroy(o);
    t.Frames(20);
    EXPECT_FALSE(done);
    EXPECT_EQ(t.world.tweens().ActiveCount(), 0u);
}
