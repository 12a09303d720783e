#pragma once
// Builds the game scene from the designer data in data/scene.json: the ledger, the sixteen
// businesses and their managers, the dialogs (each from its own builder, DialogBuilders.h),
// and persistence, which loads the save when it activates.
#include <optional>
#include <vector>

#include "scene/BusinessPanelView.h"

namespace engine {
class World;
class Button;
class GameObject;
}  // namespace engine

namespace scene {

// What the built scene hands to what is built on it (the tutorial points at these): the
// business panels in the column's order and the main screen's controls. They live as long as
// the scene.
struct GameSceneControls {
    std::vector<BusinessPanelControls> businesses;
    engine::Button* managersButton = nullptr;  // the bottom bar's
    engine::Button* upgradesButton = nullptr;
    engine::GameObject* moneyTree = nullptr;
};

// Nothing when the designer data is refused: the scene then only says why.
std::optional<GameSceneControls> BuildGameScene(engine::World& world);

}  // namespace scene
