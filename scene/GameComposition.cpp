#include "scene/GameComposition.h"

#include "game/locale/EnglishTexts.h"
#include "game/locale/Localised.h"
#include "game/services/RemoteValues.h"
#include "scene/GameScene.h"

namespace scene {

void UseEnglishTexts() {
    if (!game::Localisation::source) game::Localisation::source = game::EnglishText;
}

void StartGameServices() {
    UseEnglishTexts();
    game::RemoteValues::Instance().Initialize();
}

void ComposeGame(engine::World& world) {
    StartGameServices();
    BuildGameScene(world);
}

}  // namespace scene
