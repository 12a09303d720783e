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

namespace game {

class TutorailBirdController : public engine::Component {
public:
    static constexpr float kLaneBDelay = 0.3f;  // game seconds: SpawnBirds ends after it
    static constexpr float kSpawnDelay = 2.0f;  // before the bee is made
    static constexpr float kSecondSpawnDelay = 0.001f;
    static constexpr float kPerchSeconds = 1.0f;  // at its spawn point before it flies
    static constexpr float kHintDelay = 0.1f;     // from the landing to the hint
    static constexpr float kSecondBirdDelay = 0.0001f;

    std::vector<engine::Vec2> spawnPointsL;       // the bee: from entry 0 to entry 1
    std::vector<engine::Vec2> spawnPointsR;       // the second bird: from entry 0 to entry 1
    std::vector<engine::Template> birdsPrefabsL;  // entry 0: the bee
    std::vector<engine::Template> birdsPrefabsR;  // entry 0: the second bird
    int32_t speed = 1200;                         // the flight's length in whole seconds
    bool enableBirdsA = true;
    bool enableBirdsB = true;

    engine::RoutineHandle SpawnBirdACort;
    engine::RoutineHandle SpawnBirdBCort;
    engine::RoutineHandle MoveBirdACort;
    engine::RoutineHandle MoveBirdBCort;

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
