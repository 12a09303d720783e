#pragma once
// The scenes the front-ends can start, by name. A scene is a function that builds its
// objects in the given world; the first entry is the one started by default.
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

}  // namespace app
