#pragma once
// The scenes the front-ends can start, by name. A scene is a function that builds its
// objects in the given world; the first entry is the one started by default. The order is the
// build's: a scene loads another by its index (the splash, index 0, loads the game, index 1).
#include <span>
#include <string_view>

namespace engine {
class World;
}

namespace app {

using SceneBuilder = void (*)(engine::World&);

struct SceneEntry {
    std::string_view name;
    std::string_view description;
    SceneBuilder build;
};

std::span<const SceneEntry> Scenes();
// nullptr when no scene has that name.
const SceneEntry* FindScene(std::string_view name);
std::string_view DefaultSceneName();

// Index 0: the splash, which only a window plays unless asked (--splash).
const SceneEntry& SplashScene();
// Index 1: what the splash leads to.
const SceneEntry& GameSceneEntry();
// The scene a run starts with: the splash's successor in its place when the splash is not wanted.
const SceneEntry* StartingScene(const SceneEntry* chosen, bool playSplash);
// Hands the scenes, by index, to the engine's SceneManager.
void UseSceneBuildList();

}  // namespace app
