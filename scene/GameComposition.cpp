#include "scene/GameComposition.h"

#include "game/services/RemoteValues.h"
#include "scene/GameScene.h"

namespace scene {

void StartGameServices() {
    game::RemoteValues::Instance().Initialize();
}

std::optional<GameSceneControls> ComposeGameScene(engine::World& world) {
    // The services start before the scene's first frame, when the managers read their hire
    // prices; a game that could not be built starts none (no fetch, no first-launch date).
    std::optional<GameSceneControls> controls = BuildGameScene(world);
    if (controls) StartGameServices();
    return controls;
}

void ComposeGame(engine::World& world) {
    ComposeGameScene(world);
}

}  // namespace scene
