// The drifting creatures and the waypoint follower, frame by frame on a manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "game/creatures/BeeMovement.h"
#include "game/creatures/KeepOffTexts.h"
#include "game/creatures/Move.h"
#include "game/creatures/SCButterflyMotion.h"
#include "game/creatures/StayInside.h"

using engine::GameObject;
using engine::Vec2;
using namespace game;

namespace {

// Base of the fixtures that need a running world. GameObject::Create takes no world as an
// argument, yet the objects it makes are the ones world.Step drives, so the world member has to
// exist before a test creates anything.
struct World : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    // A fixed seed gives the same draws on each run, so the checks on random drifts cannot pass
    // one time and fail the next.
    void SetUp() override { engine::Random::InitState(7); }
    // Steps n frames of dt seconds each. A dt of 0 stands for a paused clock: the components still
    // get their frame, but no time passes.
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

// ---- wanderers ----

struct Kind {
    std::string name;
    // The largest size a component of the drift may have, to either side of zero.
    float range;
    int32_t speed;
    // Adds the component and hands it back as its base class, so one test body serves both kinds.
    std::function<Wanderer*(GameObject*)> add;
};

const Kind kBee{"Bee", 0.005f, 15, [](GameObject* o) -> Wanderer* { return o->AddComponent<BeeMovement>(); }};
// With speed 20 and a range of 3, a butterfly drifts at most 20 x 3 = 60 units a second along each
// of its axes.
const Kind kButterfly{"Butterfly", 3.0f, 20,
                      [](GameObject* o) -> Wanderer* { return o->AddComponent<SCButterflyMotion>(); }};

struct WandererCase {
    Kind kind;
    int32_t sec;
};

// Takes WithParamInterface and not TestWithParam, because World already derives from
// ::testing::Test and a second Test base would make the fixture ambiguous.
struct WandererTimer : World, ::testing::WithParamInterface<WandererCase> {};

// Quarter-second frames land exactly on the boundary: the drift changes only on the frame after it.
TEST_P(WandererTimer, TheDriftChangesOnlyAfterItsLifetimeHasPassed) {
    const auto& p = GetParam();
    auto* o = GameObject::Create("Creature");
    Wanderer* w = p.kind.add(o);
    world.Step(0.0);  // starts it
    // Set after the first step, because that step draws a drift and a lifetime of its own. From
    // here on the case's lifetime counts from zero.
    w->sec = p.sec;
    w->timer = 0.0f;
    const Vec2 first = w->target;
    // Four quarter-second frames make a second, so a lifetime of 1 ends on frame 4 and one of 2 on
    // frame 8. As 0.25 is exact in binary, the timer's sum carries no rounding error.
    const int boundaryFrame = p.sec * 4;
    for (int frame = 1; frame <= boundaryFrame; ++frame) {
        world.Step(0.25);
        ASSERT_EQ(w->target, first) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(w->timer, static_cast<float>(p.sec)) << "the boundary frame keeps the drift";
    world.Step(0.25);
    EXPECT_NE(w->target, first);
    // The new drift starts from zero: the quarter second of the frame that changed it is not
    // carried over.
    EXPECT_EQ(w->timer, 0.0f);
    EXPECT_TRUE(w->sec == 1 || w->sec == 2);
}

INSTANTIATE_TEST_SUITE_P(Wanderers, WandererTimer,
                         ::testing::Values(WandererCase{kBee, 1}, WandererCase{kBee, 2},
                                           WandererCase{kButterfly, 1}, WandererCase{kButterfly, 2}),
                         [](const auto& info) {
                             return info.param.kind.name + std::to_string(info.param.sec);
                         });

struct WandererKind : World, ::testing::WithParamInterface<Kind> {};

TEST_P(WandererKind, APausedClockNeitherMovesNorTimes) {
    auto* o = GameObject::Create("Creature");
    o->transform.localPosition = {100, 200};
    Wanderer* w = GetParam().add(o);
    world.Step(0.0);
    // Read after the step that starts the creature, as the target is drawn there. The 500 frames
    // that follow must not draw another.
    const Vec2 target = w->target;
    Frames(500, 0.0);
    EXPECT_EQ(o->transform.localPosition, Vec2(100, 200));
    EXPECT_EQ(w->timer, 0.0f);
    EXPECT_EQ(w->target, target);
}

TEST_P(WandererKind, EachDriftIsDrawnInsideItsRangeAndLastsOneOrTwoSeconds) {
    const auto& kind = GetParam();
    std::vector<Wanderer*> all;
    // 300 creatures give 600 drawn components, enough to judge the spread of the draws and not
    // just their limits.
    for (int i = 0; i < 300; ++i) all.push_back(kind.add(GameObject::Create("Creature")));
    world.Step(0.0);
    float widest = 0.0f;
    bool negative = false, positive = false;
    int ones = 0, twos = 0;
    for (Wanderer* w : all) {
        for (float c : {w->target.x, w->target.y}) {
            EXPECT_LE(std::fabs(c), kind.range);
            widest = std::max(widest, std::fabs(c));
            negative |= c < 0;
            positive |= c > 0;
        }
        // A comparison adds 1 or 0, so these lines count the creatures with each lifetime.
        ones += w->sec == 1;
        twos += w->sec == 2;
        EXPECT_EQ(w->Speed, kind.speed);
    }
    // The widest draw has to pass 95 percent of the range: 2.85 of 3 for a butterfly, 0.00475 of
    // 0.005 for a bee. A range set too small in the component would satisfy the upper limit above
    // but fail here.
    EXPECT_GT(widest, 0.95f * kind.range) << "the draws reach the ends of the range";
    EXPECT_TRUE(negative && positive);
    // The two counts adding up to 300 rules out any other lifetime. An even split would be 150
    // each, and the limit of 100 leaves room for chance.
    EXPECT_EQ(ones + twos, 300);
    EXPECT_GT(ones, 100);
    EXPECT_GT(twos, 100);
}

INSTANTIATE_TEST_SUITE_P(Wanderers, WandererKind, ::testing::Values(kBee, kButterfly),
                         [](const auto& info) { return info.param.name; });

// A rotation in degrees and the place a creature starting at the origin must reach after one
// frame.
struct TurnCase {
    std::string name;
    float rotation;
    Vec2 moved;
};

struct WandererTurn : World, ::testing::WithParamInterface<TurnCase> {};

// The drift runs along the creature's own axes: 20 x (3, -2) x 0.25 s, turned with it.
TEST_P(WandererTurn, TheDriftFollowsTheCreaturesOwnAxes) {
    auto* o = GameObject::Create("Butterfly");
    auto* w = o->AddComponent<SCButterflyMotion>();
    world.Step(0.0);
    // The first step has already drawn a drift, so place, turn, target and lifetime are all set
    // after it. Starting from the origin makes the final position equal to the move.
    o->transform.localPosition = {0, 0};
    o->transform.localRotation = GetParam().rotation;
    w->target = {3, -2};
    // A lifetime of 2 seconds is far longer than the single frame of 0.25, so the target set above
    // is not replaced by a new draw.
    w->sec = 2;
    w->timer = 0.0f;
    world.Step(0.25);
    EXPECT_NEAR(o->transform.localPosition.x, GetParam().moved.x, 1e-3f);
    EXPECT_NEAR(o->transform.localPosition.y, GetParam().moved.y, 1e-3f);
}

// Unturned, the move is (15, -10). A quarter turn takes (x, y) to (-y, x), which gives (10, 15),
// and a half turn changes both signs.
INSTANTIATE_TEST_SUITE_P(Butterfly, WandererTurn,
                         ::testing::Values(TurnCase{"Upright", 0.0f, {15, -10}},
                                           TurnCase{"QuarterTurn", 90.0f, {10, 15}},
                                           TurnCase{"HalfTurn", 180.0f, {-15, 10}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(World, HidingABeeRemovesIt) {
    auto* parent = GameObject::Create("Meadow");
    auto* bee = GameObject::Create("Bee", parent);
    bee->AddComponent<BeeMovement>();
    auto* butterfly = GameObject::Create("Butterfly", parent);
    butterfly->AddComponent<SCButterflyMotion>();
    // A Ref turns false once its object is destroyed, while the plain pointers above would be left
    // dangling and could not be asked.
    engine::Ref<GameObject> beeRef(bee), butterflyRef(butterfly);
    world.Step(0.02);
    // Only the parent is switched off, so the bee must also react when it is hidden through an
    // object above it.
    parent->SetActive(false);
    world.Step(0.02);
    EXPECT_FALSE(beeRef) << "the bee's object is destroyed";
    EXPECT_TRUE(butterflyRef) << "a butterfly only stops";
}

// ---- keeping inside the meadow ----

struct WallCase {
    std::string name;
    Vec2 at;          // where the drift of the frame took it
    Vec2 drift;       // its target then
    Vec2 kept;        // where it is kept
    Vec2 driftAfter;  // its target after
};

struct Walls : World, ::testing::WithParamInterface<WallCase> {};

// Places a creature by hand and lets one frame correct it. The expected position and drift show
// that each axis is handled on its own.
TEST_P(Walls, ACreatureOutsideIsPutBackAndTurnedIn) {
    const auto& p = GetParam();
    auto* o = GameObject::Create("Butterfly");
    auto* w = o->AddComponent<SCButterflyMotion>();
    // The bounds are x, y, width and height, so the walls stand at x 0 and 200 and at y 100 and
    // 400.
    o->AddComponent<StayInside>()->bounds = {0, 100, 200, 300};
    world.Step(0.0);
    o->transform.localPosition = p.at;
    w->target = p.drift;
    world.Step(0.0);  // a paused frame: only the wall acts
    EXPECT_EQ(o->transform.localPosition, p.kept);
    EXPECT_EQ(w->target, p.driftAfter);
}

// Past the left wall, x goes from -5 to 0 and the drift's x from -2 to 2, while y keeps both
// values. In OutsideButHeadingIn the drift already points inwards and must stay 2: turning it
// merely because the creature is outside would send it out again.
INSTANTIATE_TEST_SUITE_P(StayInside, Walls,
                         ::testing::Values(WallCase{"Inside", {50, 150}, {-3, -3}, {50, 150}, {-3, -3}},
                                           WallCase{"PastTheLeft", {-5, 150}, {-2, 1}, {0, 150}, {2, 1}},
                                           WallCase{"PastTheRight", {210, 150}, {2, 1}, {200, 150}, {-2, 1}},
                                           WallCase{"PastTheTop", {50, 90}, {1, -2}, {50, 100}, {1, 2}},
                                           WallCase{"PastTheBottom", {50, 420}, {1, 2}, {50, 400}, {1, -2}},
                                           WallCase{"PastACorner", {-5, 420}, {-1, 2}, {0, 400}, {1, -2}},
                                           WallCase{
                                               "OutsideButHeadingIn", {-5, 150}, {2, 1}, {0, 150}, {2, 1}}),
                         [](const auto& info) { return info.param.name; });

// ---- keeping off the labels ----

// A column with one label in its scrolled content and a creature that keeps off it. The label
// starts away from the creature; after frames enough for anything kept from one frame to the
// next, one change brings it over the creature, and the very next frame moves the creature off.
struct LabelChange {
    std::string name;
    std::function<void(GameObject* content, GameObject* label)> start;   // before the frames
    std::function<void(GameObject* content, GameObject* label)> change;  // brings it over
};

// Names the case in failure messages, as the two functions in it have no readable form.
void PrintTo(const LabelChange& c, std::ostream* os) {
    *os << c.name;
}

struct KeepOff : World, ::testing::WithParamInterface<LabelChange> {};

// The creature has no wanderer, so any movement in this test comes from KeepOffTexts. The column's
// centre lies at 360,640, exactly where the creature stands.
TEST_P(KeepOff, ALabelThatComesOverTheCreatureIsLeftAtOnce) {
    const auto& p = GetParam();
    auto* column = GameObject::Create("Column");
    column->transform.localPosition = {360, 640};
    column->transform.size = {720, 1280};
    auto* content = GameObject::Create("Content", column);
    auto* label = GameObject::Create("Label", content);
    label->transform.size = {120, 40};
    label->transform.localPosition = {0, 300};  // 360,940: well away from the creature
    label->AddComponent<engine::Text>()->SetText("$ 1,600");
    p.start(content, label);
    auto* creature = GameObject::Create("Butterfly");
    creature->transform.localPosition = {360, 640};
    auto* picture = GameObject::Create("Picture", creature);
    picture->transform.size = {40, 40};
    auto* keep = creature->AddComponent<KeepOffTexts>();
    // The label is not a direct child of the column but sits in its content, so the search has to
    // go deeper than one level.
    keep->texts = column;
    // The picture's rectangle is what must be clear of the label. The creature object itself is
    // given no size here.
    keep->picture = picture;
    Frames(90, 1.0 / 60.0);  // past a look-up of the labels
    // If the creature had moved before the change, the checks at the end would prove nothing about
    // the change.
    ASSERT_EQ(creature->transform.Position(), (Vec2{360, 640})) << "nothing to keep off yet";
    p.change(content, label);
    // One frame only: waiting for the next periodic look-up of the labels would be too late.
    world.Step(1.0 / 60.0);
    const engine::Rect c = picture->transform.WorldRect(), r = label->transform.WorldRect();
    EXPECT_NE(creature->transform.Position(), (Vec2{360, 640}));
    EXPECT_FALSE(c.Overlaps(r)) << "creature at " << c.x << "," << c.y << ", label at " << r.x << "," << r.y;
}

const auto kNothing = [](GameObject*, GameObject*) {};
// Zero in the content is 360,640 on screen as long as the content is not scrolled, which puts the
// label right over the creature.
const auto kOver = [](GameObject*, GameObject* label) { label->transform.localPosition = {0, 0}; };

INSTANTIATE_TEST_SUITE_P(
    Labels, KeepOff,
    ::testing::Values(LabelChange{"Moves", kNothing, kOver},
                      LabelChange{"Scrolls", kNothing,
                                  [](GameObject* content, GameObject*) {
                                      // The label itself stays where it is in its parent. Its
                                      // place on screen goes from 940 to 640 only because the
                                      // content moves up by 300.
                                      content->transform.localPosition = {0, -300};
                                  }},
                      LabelChange{"Grows", kNothing,
                                  [](GameObject*, GameObject* label) {
                                      // The label grows around its centre at 940: with a height of
                                      // 640 it begins at 940 - 320 = 620, which is the upper edge
                                      // of the 40-unit picture centred at 640.
                                      label->transform.size = {120, 640};
                                  }},
                      LabelChange{"GetsItsText",
                                  [](GameObject* c, GameObject* l) {
                                      kOver(c, l);
                                      // An empty label lies over the creature from the start and
                                      // must not push it away, so the check before the change
                                      // covers this too.
                                      l->GetComponent<engine::Text>()->SetText("");
                                  },
                                  [](GameObject*, GameObject* l) {
                                      l->GetComponent<engine::Text>()->SetText("Profit $ 24");
                                  }},
                      LabelChange{"ComesInSight",
                                  [](GameObject* c, GameObject* l) {
                                      kOver(c, l);
                                      // The fourth colour component is the opacity. At 0 the label
                                      // has text and lies over the creature, but it cannot be seen
                                      // and must be ignored.
                                      l->GetComponent<engine::Text>()->SetColor({40, 40, 40, 0});
                                  },
                                  [](GameObject*, GameObject* l) {
                                      l->GetComponent<engine::Text>()->SetColor({40, 40, 40});
                                  }},
                      LabelChange{"IsSwitchedOn",
                                  [](GameObject* c, GameObject* l) {
                                      kOver(c, l);
                                      // Switches off the content and not the label, so the label's
                                      // own state does not change when it comes back into play.
                                      c->SetActive(false);
                                  },
                                  [](GameObject* c, GameObject*) { c->SetActive(true); }},
                      LabelChange{"IsMovedUnderAnotherPanel",
                                  [](GameObject* c, GameObject*) {
                                      // Created after the label, so it is the content's second
                                      // child, the one GetChild(1) finds later.
                                      GameObject* panel = GameObject::Create("Panel", c);
                                      panel->transform.localPosition = {0, 0};
                                  },
                                  [](GameObject* c, GameObject* l) {
                                      l->SetParent(
                                          c->GetChild(1));  // where it stands there is over the creature
                                      // The place is set again after the change of parent, so the
                                      // label ends at 360,640 whatever SetParent does with the old
                                      // position.
                                      l->transform.localPosition = {0, 0};
                                  }}),
    [](const auto& info) { return info.param.name; });

// ---- waypoint follower ----

struct Follower : World {
    GameObject* object = nullptr;
    Move* move = nullptr;
    std::vector<Vec2> targets;  // each waypoint it heads for, in order

    // points and orients are separate lists matched by position. They may differ in length or be
    // empty, which some tests below use.
    void Make(Vec2 from, std::vector<Vec2> points, std::vector<float> orients, float accuracy) {
        object = GameObject::Create("Mover");
        object->transform.SetPosition(from);
        move = object->AddComponent<Move>();
        move->points = std::move(points);
        move->orients = std::move(orients);
        move->accuracy = accuracy;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0 / 60.0);
            // Adds a target only when it differs from the last one, so the list shows the route
            // and not the frames. The check for an empty list comes first because back() needs an
            // element.
            if (targets.empty() || !(targets.back() == move->targetPos)) targets.push_back(move->targetPos);
        }
    }
    float DistanceTo(Vec2 p) const { return (object->transform.Position() - p).Length(); }
};

// Each frame closes one percent of the distance, so the 200 units shrink below the accuracy of 1
// after about 528 frames. The rest of the 3000 show that arriving again and again changes neither
// target nor indices.
TEST_F(Follower, OneWaypointStaysItsTargetAfterEveryArrival) {
    const Vec2 a{300, 400};
    Make({100, 400}, {a}, {30}, 1.0f);
    Run(3000);
    EXPECT_EQ(targets, std::vector<Vec2>{a});
    EXPECT_EQ(move->indexp, 0);
    EXPECT_EQ(move->indexo, 0);
    EXPECT_LT(DistanceTo(a), 1.0f);
    EXPECT_NEAR(object->transform.localRotation, 30.0f, 0.01f);
}

TEST_F(Follower, ThreeWaypointsArePassedInOrderThenItRestsAtTheFirst) {
    const Vec2 a{200, 300}, b{500, 300}, c{500, 700};
    Make({100, 900}, {a, b, c}, {0, 90, -90}, 1.0f);
    Run(6000);
    // After the last waypoint the target goes back to the first, but the index is not reset.
    // Target a together with index 2 is therefore the resting state, not a mismatch.
    EXPECT_EQ(targets, (std::vector<Vec2>{a, b, c, a}));
    EXPECT_EQ(move->indexp, 2) << "the index stays at the last waypoint";
    EXPECT_LT(DistanceTo(a), 1.0f);
    EXPECT_NEAR(object->transform.localRotation, 0.0f, 0.01f) << "the turn ends at the first orientation";
    const Vec2 rest = object->transform.Position();
    Run(600);
    // Still four entries: reaching the first waypoint for the second time does not start another
    // round.
    EXPECT_EQ(targets.size(), 4u);
    EXPECT_LT((object->transform.Position() - rest).Length(), 1.0f);
}

// The step is a share of the remaining way and not a fixed length: 1 percent of 100 gives 1, then
// 1 percent of the remaining 99 brings it to 1.99.
TEST_F(Follower, EachFrameClosesOnePercentOfTheWay) {
    Make({0, 0}, {{100, 0}, {0, 0}}, {0, 0}, 1.0f);
    Run(1);
    EXPECT_NEAR(object->transform.Position().x, 1.0f, 1e-4f);
    Run(1);
    EXPECT_NEAR(object->transform.Position().x, 1.99f, 1e-4f);
}

// With an accuracy of 0 even a tiny distance does not count as an arrival, so the second waypoint
// never becomes the target although the object ends within 0.01 of the first.
TEST_F(Follower, WithNoAccuracyItNeverArrives) {
    const Vec2 a{300, 400};
    Make({100, 400}, {a, {600, 600}}, {0, 0}, 0.0f);
    Run(5000);
    EXPECT_EQ(targets, std::vector<Vec2>{a});
    EXPECT_EQ(move->indexp, 0);
    EXPECT_LT(DistanceTo(a), 0.01f);
}

TEST_F(Follower, MissingOrientationsKeepItsTurnAndAreLogged) {
    // Created before the follower runs its first frame, so a message logged at the start is caught
    // as well.
    engine::LogCapture log;
    Make({0, 0}, {{10, 0}, {20, 0}, {30, 0}}, {45}, 1.0f);
    Run(2000);
    EXPECT_TRUE(log.Contains("1 orientations for 3 waypoints"));
    // The only orientation given is still reached, and the waypoints without one leave the turn at
    // 45.
    EXPECT_NEAR(object->transform.localRotation, 45.0f, 0.01f);
}

// An empty list must be reported and must not send the object anywhere, for example to a default
// target at the origin.
TEST_F(Follower, NoWaypointsLeavesItWhereItIs) {
    engine::LogCapture log;
    Make({50, 60}, {}, {}, 1.0f);
    Run(10);
    EXPECT_TRUE(log.Contains("has no waypoints"));
    EXPECT_EQ(object->transform.Position(), Vec2(50, 60));
}

// Angles are in degrees, and t is the share of the turn from 0 to 1.
struct TurnStep {
    float from, to, t, expected;
};

struct MoveTurn : ::testing::TestWithParam<TurnStep> {};

TEST_P(MoveTurn, TurnsTheShortWayRound) {
    const auto& p = GetParam();
    // Compares modulo full turns, as -180 and 180 or 0 and 360 are the same direction. A result of
    // -180 against an expected 180 differs by -360, whose remainder is 0.
    EXPECT_NEAR(std::remainder(Move::Nlerp(p.from, p.to, p.t) - p.expected, 360.0f), 0.0f, 0.01f);
}

// From 170 to -170 the short way is 20 degrees across 180, so halfway is 180, where a plain
// average would give 0. From 350 to 10 halfway is 0, where the average would give 180.
INSTANTIATE_TEST_SUITE_P(Nlerp, MoveTurn,
                         ::testing::Values(TurnStep{0, 90, 0, 0}, TurnStep{0, 90, 1, 90},
                                           TurnStep{0, 90, 0.5f, 45}, TurnStep{170, -170, 0.5f, 180},
                                           TurnStep{-170, 170, 0.5f, 180}, TurnStep{350, 10, 0.5f, 0}));

}  // namespace
