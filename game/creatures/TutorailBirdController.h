#pragma once
// The bird lesson's flights, a one-shot kind of the two reward-bird lanes: lane A brings the
// tutorial bee in from the left and lands it on the meadow, where it waits for its tap with the
// main screen's hint beside it; the tap sends one bird across on lane B, already paid, and the
// lesson is over. Nothing restarts.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/creatures/BirdLanes.h"

namespace game {

class TutorailBirdController : public engine::Component, public BirdLanes {
public:
    static constexpr float kLaneBDelay = 0.3f;  // game seconds: SpawnBirds ends after it
    static constexpr float kSpawnDelay = 2.0f;  // before the bee is made
    static constexpr float kSecondSpawnDelay = 0.001f;
    static constexpr float kPerchSeconds = 1.0f;  // at its spawn point before it flies
    static constexpr float kHintDelay = 0.1f;     // from the landing to the hint
    static constexpr float kSecondBirdDelay = 0.0001f;

    // Of the lanes' fields, lane A (spawnPointsL 0 to 1, birdsPrefabsL[0]) is the bee's flight and
    // lane B (spawnPointsR 0 to 1, birdsPrefabsR[0]) the second bird's.
    engine::Ref<engine::GameObject> bird;  // the bee, once made
    bool allowInput = false;               // the bee has landed: taps on it count

    void SpawnBirdCallback();
    void SpawnBirdACallback();
    void SpawnBirdBCallback();
    // Started by the tap on the bee (on the bee's own component): the bee goes and the second
    // bird comes. Virtual for the tests of the tap.
    virtual engine::Routine enableSecondBird();
    void DestoryAObject();

protected:
    void OnEnable() override;

private:
    engine::Routine SpawnBirds();
    engine::Routine SpawnLaneA();
    engine::Routine SpawnLaneB();
    engine::Routine MoveJob(engine::Ref<engine::GameObject> flier, bool laneA);
    engine::Routine enableBirdTouchTutorial();
    void LandedA();
};

}  // namespace game
