#pragma once
// The scheduler of the three reward birds that live in the scene, all hidden until shown. Each
// time it is enabled it picks one and shows it after a random wait; the end of an appearance
// (OnDisableBird) hides all three on the next frame and asks for the next one.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class RandomRewardHandler : public engine::Component {
public:
    static constexpr float kHideDelay = 0.001f;  // game seconds: the hide lands on the next frame

    std::vector<engine::Ref<engine::GameObject>> birdsArray;  // exactly three
    int32_t tempRandom = 0;
    float delayRangeMin = 8.0f;  // game seconds
    float delayRangeMax = 20.0f;

    // Picks the next bird and schedules its appearance.
    void EnableRandomBird();
    // Schedules the hiding of all three birds.
    void DisableRandomBird();

protected:
    void OnEnable() override { EnableRandomBird(); }

private:
    // Both run on the scheduler itself, so they go on whether or not it is enabled.
    engine::Routine ShowAfterDelay();
    engine::Routine HideBirds();
};

}  // namespace game
