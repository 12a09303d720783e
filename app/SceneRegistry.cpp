#include "app/SceneRegistry.h"

#include <array>

#include "scene/DemoScene.h"
#include "scene/GameComposition.h"

namespace app {
namespace {

// One line per scene; the first is the default.
constexpr std::array kScenes{
    SceneEntry{"game", "the idle business game", &scene::ComposeGame},
    SceneEntry{"demo", "a small scene that exercises the front-end", &scene::BuildDemoScene},
};

}  // namespace

std::span<const SceneEntry> Scenes() {
    return kScenes;
}

const SceneEntry* FindScene(std::string_view name) {
    for (const SceneEntry& s : kScenes)
        if (s.name == name) return &s;
    return nullptr;
}

std::string_view DefaultSceneName() {
    return kScenes.front().name;
}

}  // namespace app
