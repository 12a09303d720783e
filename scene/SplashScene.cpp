/*
 * Fills the splash scene with a single object whose SplashVideo component does the rest.
 */
#include "scene/SplashScene.h"

#include "engine/GameObject.h"
#include "game/effects/SplashVideo.h"

namespace scene {

void BuildSplashScene(engine::World&) {
    engine::GameObject* splash = engine::GameObject::Create("SplashVideo");
    splash->AddComponent<game::SplashVideo>();
}

}  // namespace scene
