#pragma once
// The fields of the two reward-bird lanes, shared by the endless lanes and the bird lesson's
// one-shot ones, which fly the same way: lane A starts on the left, lane B on the right.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

struct BirdLanes {
    std::vector<engine::Vec2> spawnPointsL;  // world points; entries 0 and 1 are used
    std::vector<engine::Vec2> spawnPointsR;
    std::vector<engine::Template> birdsPrefabsL;  // only entry 0 is used
    std::vector<engine::Template> birdsPrefabsR;
    int32_t speed = 1200;  // the flight's length in whole seconds (not a velocity)
    bool enableBirdsA = true;
    bool enableBirdsB = true;

    engine::RoutineHandle SpawnBirdACort;
    engine::RoutineHandle SpawnBirdBCort;
    engine::RoutineHandle MoveBirdACort;
    engine::RoutineHandle MoveBirdBCort;
};

}  // namespace game
