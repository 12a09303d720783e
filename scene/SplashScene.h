#pragma once
// The first scene of the app: the studio's splash video, which then loads the game scene.
namespace engine {
class World;
}

namespace scene {

void BuildSplashScene(engine::World& world);

}  // namespace scene
