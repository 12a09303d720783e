#pragma once
// Two endless flight lanes of reward birds: lane A makes a bird on the left and flies it
// straight to the right, lane B from right to left; at the end of a flight the bird goes and
// its lane starts over. The lanes run while this object is active.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/creatures/BirdLanes.h"

namespace game {

class SCBirdsController : public engine::Component, public BirdLanes {
public:
    static constexpr float kLaneBDelay = 3.0f;    // game seconds after lane A
    static constexpr float kSpawnDelay = 2.0f;    // before a bird is made
    static constexpr float kPerchSeconds = 1.0f;  // at its spawn point before it flies

    // Scene events: both lanes again (a second pair of spawn routines), or one lane.
    void SpawnBirdCallback();
    void SpawnBirdACallback();
    void SpawnBirdBCallback();

protected:
    void OnEnable() override;

private:
    enum class Lane { A, B };
    struct LaneParts;
    LaneParts Parts(Lane lane);

    engine::Routine SpawnBirds();
    engine::Routine SpawnLane(Lane lane);
    engine::Routine MoveJob(engine::Ref<engine::GameObject> bird, Lane lane, int i);
    void FlightEnded(engine::Ref<engine::GameObject> bird, Lane lane);
};

}  // namespace game
