#pragma once
// On the reward-bird scheduler's object: the first time that object is shown it starts the bird
// lesson (the tutorial bee's holder comes out after a wait); every later time it only switches
// the scheduler on.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class RandomRewardTutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> tutorialBird;
    float delay = 3.0f;  // game seconds

protected:
    void OnEnable() override;

private:
    engine::Routine ShowBird();
};

}  // namespace game
