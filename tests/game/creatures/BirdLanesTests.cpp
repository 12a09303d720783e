// The two flight lanes: when their birds are made and fly, a lane switched off, a second pair of
// lanes, and the controller hidden and shown again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/creatures/SCBirdsController.h"

using engine::GameObject;
using engine::Vec2;
using game::SCBirdsController;

namespace {

// The dt is a power of two, so the clock lands on whole seconds exactly.
constexpr double kDt = 0.125;

struct BirdRecord {
    char lane;
    double madeAt;
    double movingAt = -1.0;
    double goneAt = -1.0;
    Vec2 spawn;
    Vec2 goneWhere;
    engine::Ref<GameObject> object;
};

// Records when it goes and where it was then.
class GoneProbe : public engine::Component {
public:
    explicit GoneProbe(std::vector<BirdRecord>* records, size_t index) : _records(records), _index(index) {}

protected:
    void OnDestroy() override {
        BirdRecord& r = (*_records)[_index];
        r.goneAt = engine::World::Current()->gameTime();
        r.goneWhere = gameObject()->transform.Position();
    }

private:
    std::vector<BirdRecord>* _records;
    size_t _index;
};

struct BirdLanes : ::testing::Test {
    // Before the world: the probes write into it as the world's objects go.
    std::vector<BirdRecord> birds;
    engine::World world{std::make_unique<engine::ManualClock>()};
    SCBirdsController* lanes = nullptr;

    engine::Template Recording(char lane) {
        return [this, lane](GameObject* parent) {
            auto* b = GameObject::Create(std::string("Bird") + lane, parent);
            birds.push_back({lane, world.gameTime(), -1.0, -1.0, {}, {}, {}});
            b->AddComponent<GoneProbe>(&birds, birds.size() - 1);
            birds.back().object = b;
            return b;
        };
    }

    void SetUp() override {
        engine::Random::InitState(7);
        auto* o = GameObject::Create("Lanes");
        o->SetActive(false);
        lanes = o->AddComponent<SCBirdsController>();
        lanes->spawnPointsL = {{-50, 300}, {-50, 600}};
        lanes->spawnPointsR = {{770, 320}, {770, 620}};
        lanes->birdsPrefabsL = {Recording('A')};
        lanes->birdsPrefabsR = {Recording('B')};
        lanes->speed = 12;
    }
    void Until(double t) {
        while (world.gameTime() < t - 1e-9) {
            world.Step(kDt);
            for (BirdRecord& r : birds) {
                GameObject* o = r.object.Get();
                if (!o) continue;
                if (r.madeAt == world.gameTime()) r.spawn = o->transform.Position();
                if (r.movingAt < 0 && !(o->transform.Position() == r.spawn)) r.movingAt = world.gameTime();
            }
        }
    }
    std::vector<const BirdRecord*> Lane(char lane) const {
        std::vector<const BirdRecord*> out;
        for (const BirdRecord& r : birds)
            if (r.lane == lane) out.push_back(&r);
        return out;
    }
};

struct LaneTiming {
    char lane;
    double madeAt;
    double movesAt;  // the tween counts from the frame after the one that starts it
};

class LaneTimings : public BirdLanes, public ::testing::WithParamInterface<LaneTiming> {};

TEST_P(LaneTimings, TheFirstBirdIsMadeAndFliesOnTime) {
    const LaneTiming c = GetParam();
    lanes->gameObject()->SetActive(true);
    Until(c.madeAt - kDt);
    EXPECT_TRUE(Lane(c.lane).empty()) << "no bird before " << c.madeAt << " s";
    Until(c.madeAt + 2.0);
    const auto made = Lane(c.lane);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(made[0]->madeAt, c.madeAt);
    EXPECT_DOUBLE_EQ(made[0]->movingAt, c.movesAt + kDt);
}

INSTANTIATE_TEST_SUITE_P(BothLanes, LaneTimings,
                         ::testing::Values(LaneTiming{'A', 2.0, 3.0}, LaneTiming{'B', 5.0, 6.0}),
                         [](const auto& info) { return std::string(1, info.param.lane); });

TEST_F(BirdLanes, ABirdCrossesFromPointIToPointIOfTheOtherSideAndItsLaneStartsOver) {
    lanes->gameObject()->SetActive(true);
    Until(3.0 + 12.0 + 0.5);
    const auto a = Lane('A');
    ASSERT_GE(a.size(), 1u);
    EXPECT_NEAR(a[0]->goneAt, 15.0, kDt + 1e-9);
    const bool first = a[0]->spawn == lanes->spawnPointsL[0];
    EXPECT_TRUE(first || a[0]->spawn == lanes->spawnPointsL[1]);
    EXPECT_EQ(a[0]->goneWhere, lanes->spawnPointsR[first ? 0 : 1]);
    Until(15.0 + 2.0 + kDt);
    EXPECT_EQ(Lane('A').size(), 2u) << "the lane makes its next bird 2 s after the end of a flight";
}

// Each flight draws its start point from the shared generator, so both points are flown and
// a seed replays the same lanes.
TEST_F(BirdLanes, EveryFlightDrawsItsStartPointFromTheSharedGenerator) {
    lanes->enableBirdsB = false;
    lanes->gameObject()->SetActive(true);
    constexpr int kFlights = 24;
    Until(2.0 + 15.0 * kFlights);
    const auto a = Lane('A');
    ASSERT_GE(a.size(), static_cast<size_t>(kFlights));
    engine::Random::InitState(7);  // as the fixture seeded it; lane A is its only user
    int fromSecond = 0;
    for (size_t i = 0; i < static_cast<size_t>(kFlights); ++i) {
        const int drawn = engine::Random::Range(0, 2);
        EXPECT_EQ(a[i]->spawn, lanes->spawnPointsL[static_cast<size_t>(drawn)]) << "flight " << i;
        if (a[i]->goneAt >= 0) {
            EXPECT_EQ(a[i]->goneWhere, lanes->spawnPointsR[static_cast<size_t>(drawn)]) << "flight " << i;
        }
        fromSecond += a[i]->spawn == lanes->spawnPointsL[1];
    }
    EXPECT_GT(fromSecond, 0);
    EXPECT_LT(fromSecond, kFlights);
}

TEST_F(BirdLanes, ALaneSwitchedOffShowsNoBirdAndLeavesTheOtherAlone) {
    lanes->enableBirdsB = false;
    lanes->gameObject()->SetActive(true);
    Until(40.0);
    EXPECT_TRUE(Lane('B').empty());
    EXPECT_GE(Lane('A').size(), 2u);
}

// A second pair of spawn routines puts a second bird in a lane. The end of the first bird's
// flight comes while the second waits at its spawn point: it must fly all the same.
TEST_F(BirdLanes, TwoBirdsOfOneLaneBothArrive) {
    lanes->enableBirdsB = false;
    lanes->gameObject()->SetActive(true);
    Until(12.5);
    lanes->SpawnBirdCallback();  // its lane A bird is made at 14.5 and flies from 15.5
    Until(14.5 + kDt);
    auto a = Lane('A');
    ASSERT_EQ(a.size(), 2u);
    EXPECT_LT(a[0]->goneAt, 0) << "two birds in lane A at once";
    Until(15.5 + 12.0 + 0.5);
    a = Lane('A');
    ASSERT_GE(a.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GE(a[i]->goneAt, 0) << "bird " << i << " never arrived";
        EXPECT_TRUE(a[i]->goneWhere == lanes->spawnPointsR[0] || a[i]->goneWhere == lanes->spawnPointsR[1])
            << i;
    }
}

TEST_F(BirdLanes, HiddenTheLanesStopAFlightStillEndsAndShownAgainTheyStartAfresh) {
    lanes->gameObject()->SetActive(true);
    Until(4.0);  // lane A's bird flies, lane B's waits to be made
    lanes->gameObject()->SetActive(false);
    Until(30.0);
    ASSERT_EQ(birds.size(), 1u) << "no bird is made while the controller is hidden";
    EXPECT_GE(birds[0].goneAt, 0) << "the flight already started ended and took its bird";
    lanes->gameObject()->SetActive(true);
    Until(30.0 + 2.0);
    EXPECT_EQ(Lane('A').size(), 2u);
    EXPECT_EQ(Lane('B').size(), 0u);
    Until(30.0 + 5.0);
    EXPECT_EQ(Lane('B').size(), 1u);
}

TEST_F(BirdLanes, ALaneWithoutItsSecondPointMakesNoBird) {
    lanes->spawnPointsR.resize(1);
    lanes->gameObject()->SetActive(true);
    Until(10.0);
    EXPECT_TRUE(birds.empty());
}

}  // namespace
