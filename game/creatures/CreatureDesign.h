#pragma once
// The designer's values of the ambient creatures and the star reveal ("creatures" and
// "effects" in data/scene.json), read through the checked DataReader. Positions are design
// pixels of the scene, from its top-left corner.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "game/core/DataReader.h"

namespace game {

struct Waypoint {
    engine::Vec2 at;
    float orient = 0.0f;  // degrees
};

struct CreatureDesign {
    // Where the creatures stay: the part of the meadow a player sees between the bars.
    engine::Rect area{0, 300, 720, 850};
    int32_t butterflySpeed = 20;
    float butterflySize = 56.0f;
    float beeSize = 44.0f;
    // The bee's jitter is measured in its hover node's units, this many design pixels each.
    float beeHover = 40.0f;
    float accuracy = 4.0f;                        // squared design pixels
    std::vector<engine::Vec2> butterflies;        // where each butterfly starts
    std::vector<std::vector<Waypoint>> beePaths;  // one round for each bee
    // The flap of the wings, as the blink's small and large scale.
    float flapMin = 0.8f;
    float flapMax = 1.0f;
};

struct EffectsDesign {
    float starDelay = 0.35f;  // game seconds between two stars of a reveal
    float starSize = 48.0f;
    // The blink of the awards alert.
    float blinkMin = 0.8f;
    float blinkMax = 1.0f;
};

constexpr size_t kMaxCreatures = 12;
constexpr size_t kMaxWaypoints = 16;

CreatureDesign ReadCreatureDesign(const DataFields& f);
EffectsDesign ReadEffectsDesign(const DataFields& f);

// Registers the readers of "creatures", "effects" and "birds" with the designer data; the scene
// does it before it reads the designer file. Again is harmless.
void RegisterCreatureDesigns();

}  // namespace game
