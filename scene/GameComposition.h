#pragma once
// The game as the front-ends start it: the services the game reads while its scene starts,
// then the scene itself.
#include <optional>

#include "scene/GameScene.h"

namespace scene {

// The text source of the game: the English file, until the player's language is chosen (the
// language files come with the languages dialog). A source set beforehand (a test's, a
// language's) is kept.
void UseEnglishTexts();

// The remote values: their defaults, then one fetch. Once per run. (The ads and the social SDK
// start with the consent screen's answer.)
void StartGameServices();

// The text source, the game scene, then the services. Hands back the scene's controls, or
// nothing when the scene could not be built.
std::optional<GameSceneControls> ComposeGameScene(engine::World& world);
// The same, as the scene list starts it.
void ComposeGame(engine::World& world);

}  // namespace scene
