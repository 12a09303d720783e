#pragma once
// The game as the front-ends start it: the services the game reads while its scene starts,
// then the scene itself.
#include <optional>

#include "scene/GameScene.h"

namespace scene {

// The remote values: their defaults, then one fetch. Once per run. (The ads and the social SDK
// start with the consent screen's answer.)
void StartGameServices();

// The game scene (whose localisation manager is the text source), then the services. Hands back the scene's
// controls, or nothing when the scene could not be built.
std::optional<GameSceneControls> ComposeGameScene(engine::World& world);
// The same, as the scene list starts it.
void ComposeGame(engine::World& world);

}  // namespace scene
