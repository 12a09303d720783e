#pragma once
// The hook on a scheduled bird: the end of its appearance (its object hidden) makes the
// scheduler hide all three birds and schedule the next appearance.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class RandomRewardHandler;

class OnDisableBird : public engine::Component {
public:
    // Looked up at each activation: the first active scheduler of the scene.
    engine::Ref<RandomRewardHandler> _randomRewardHandler;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
