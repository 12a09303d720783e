#pragma once
// The designer's values of the reward birds (the "birds" section of data/scene.json): the two
// flight lanes with their spawn points, bird pictures and pace, and the scheduler's three birds
// with their paths and its waiting range. Every field is range-checked; a lane without the
// entries it flies (a bird, points 0 and 1 on both sides) is refused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace game {

class DataFields;

struct BirdPicture {
    std::string Picture;  // "art/creatures/bird_a"
    engine::Vec2 Size{96.0f, 96.0f};
};

struct ScheduledBirdDesign {
    BirdPicture Look;
    std::array<engine::Vec2, 4> Path{};  // cubic Bézier, world points: start, two controls, end
    float Seconds = 9.0f;                // of the flight, which is the whole appearance
};

struct BirdsDesign {
    std::vector<engine::Vec2> spawnPointsL{{-70.0f, 420.0f}, {-70.0f, 640.0f}};
    std::vector<engine::Vec2> spawnPointsR{{790.0f, 360.0f}, {790.0f, 720.0f}};
    std::vector<BirdPicture> birdsPrefabsL{{"art/creatures/bird_a", {96.0f, 96.0f}}};
    std::vector<BirdPicture> birdsPrefabsR{{"art/creatures/bird_b", {96.0f, 96.0f}}};
    int32_t speed = 12;  // whole seconds across
    bool enableBirdsA = true;
    bool enableBirdsB = true;
    // Whether the lane birds pay a tap reward, or only fly by. The reward is a flat sum, worth
    // a great deal in the first minutes: paid every few seconds it would be the way to play.
    bool lanesPay = false;
    float delayRangeMin = 6.0f;
    float delayRangeMax = 16.0f;
    std::vector<ScheduledBirdDesign> scheduledBirds;  // exactly three when read from a file
};

// Reads the "birds" object; throws DataRefusal naming the field.
BirdsDesign ReadBirdsDesign(const DataFields& f);

}  // namespace game
