#include "scene/GameComposition.h"

#include "game/services/RemoteValues.h"
#include "game/services/ThirdPartyStart.h"
#include "scene/GameScene.h"

namespace scene {

void StartGameServices() {
    game::RemoteValues::Instance().Initialize();
    // Until the consent screen asks, the ads and the social SDK start with the stored answer.
    game::ThirdPartyStart::StartWithStoredConsent();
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
