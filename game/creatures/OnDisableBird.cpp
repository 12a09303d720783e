#include "game/creatures/OnDisableBird.h"

#include "engine/World.h"
#include "game/creatures/RandomRewardHandler.h"

namespace game {

void OnDisableBird::OnEnable() {
    engine::World* world = engine::World::Current();
    _randomRewardHandler = world ? world->FindObjectOfType<RandomRewardHandler>() : nullptr;
}

void OnDisableBird::OnDisable() {
    RandomRewardHandler* scheduler = _randomRewardHandler.Get();
    // No scheduler, or one going away with the scene: nothing to ask for.
    if (!scheduler || !scheduler->gameObject()->activeInHierarchy()) return;
    scheduler->DisableRandomBird();
    scheduler->EnableRandomBird();
}

}  // namespace game
