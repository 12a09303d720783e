/*
 * Keeps the scenes in one constant table and answers from it by name, by fixed index, and as the
 * engine's build list. The entries handed out live in that table for the whole run, so their
 * addresses identify them.
 */
#include "app/SceneRegistry.h"

#include <array>
#include <vector>

#include "engine/SceneManager.h"
#include "scene/DemoScene.h"
#include "scene/GameComposition.h"
#include "scene/SplashScene.h"

namespace app {
namespace {

// One line per scene, in build order; the first is the default.
constexpr std::array kScenes{
    SceneEntry{"splash", "the studio's splash video, then the game", &scene::BuildSplashScene},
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

const SceneEntry& SplashScene() {
    return kScenes[0];
}

const SceneEntry& GameSceneEntry() {
    return kScenes[1];
}

// The splash is recognised by address, so `chosen` must be null or an entry of the table, not a
// copy. Null without the splash gives the game; the demo is returned either way.
const SceneEntry* StartingScene(const SceneEntry* chosen, bool playSplash) {
    if (!chosen) chosen = &kScenes.front();
    return chosen == &SplashScene() && !playSplash ? &GameSceneEntry() : chosen;
}

void UseSceneBuildList() {
    std::vector<engine::SceneManager::Builder> builders;
    for (const SceneEntry& s : kScenes) builders.emplace_back(s.build);
    engine::SceneManager::SetBuildList(std::move(builders));
}

}  // namespace app
