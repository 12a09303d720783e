#pragma once
// Builds the game scene from the designer data in data/scene.json: the ledger, the sixteen
// businesses and their managers, the dialogs (each from its own builder, DialogBuilders.h),
// and persistence, which loads the save when it activates.
namespace engine {
class World;
}

namespace scene {

// False when the designer data is refused: the scene then only says why.
bool BuildGameScene(engine::World& world);

}  // namespace scene
