/*
 * Keeps the scene builders as a service and passes the one at a given index to the current world.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<Builder> scenes) {
    Services::Emplace<BuildList>(BuildList{std::move(scenes)});
}

bool SceneManager::LoadScene(int buildIndex) {
    const BuildList* list = Services::Get<BuildList>();
    const size_t count = list ? list->scenes.size() : 0;
    // The sign is tested before the cast, which would turn -1 into a huge index. Without a list
    // the count is 0, so the list is not dereferenced.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= count || !list->scenes[buildIndex]) {
        Debug::LogWarning("Scene {} cannot be loaded: the build lists {} scenes", buildIndex, count);
        return false;
    }
    World* world = World::Current();
    if (!world) {
        Debug::LogWarning("Scene {} cannot be loaded: no world is running", buildIndex);
        return false;
    }
    world->LoadScene(list->scenes[buildIndex]);
    return true;
}

}  // namespace engine
