/*
 * Keeps a selection of star picture, star effect, level and background, which PlayStarFX turns
 * into objects: tagged effects are destroyed, then the background and the star effect are
 * instantiated. The Changed methods store one number unchecked and replay at once; the picture and
 * effect numbers are checked only at play time, where a bad one costs its effect but does not stop
 * the game. The level is passed to the new effect through the static pointer that starFxController
 * sets in its Awake.
 */
#include "game/effects/vfxController.h"

#include "engine/Debug.h"
#include "game/effects/starFxController.h"

namespace game {
namespace {

// True only when i lies inside the list and the template there is set, so a caller may index the
// list right after it.
bool Has(const std::vector<engine::Template>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)];
}

}  // namespace

void vfxController::Start() {
    currentStarImage = 0;
    currentStarFx = 0;
    currentLevel = 3;
    currentBgFx = 1;
}

void vfxController::ChangedStarImage(int i) {
    currentStarImage = i;
    PlayStarFX();
}

void vfxController::ChangedStarFX(int i) {
    currentStarFx = i;
    PlayStarFX();
}

void vfxController::ChangedLevel(int i) {
    currentLevel = i;
    PlayStarFX();
}

void vfxController::ChangedBgFx(int i) {
    currentBgFx = i;
    PlayStarFX();
}

const std::vector<engine::Template>* vfxController::StarList() const {
    switch (currentStarImage) {
        case 0:
            return &starFx01Prefabs;
        case 1:
            return &starFx02Prefabs;
        case 2:
            return &starFx03Prefabs;
        case 3:
            return &starFx04Prefabs;
        case 4:
            return &starFx05Prefabs;
        default:
            return nullptr;
    }
}

engine::GameObject* vfxController::Parent() const {
    if (engine::GameObject* p = effectsParent.Get()) return p;
    return gameObject();
}

void vfxController::PlayStarFX() {
    DesStarFxObjs.clear();
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(kEffectsTag)) {
        DesStarFxObjs.emplace_back(o);
        engine::GameObject::Destroy(o);
    }
    // As 0 means no background, entry 0 of bgFxPrefabs is not played from here; usable entries
    // start at 1.
    if (currentBgFx != 0) {
        if (Has(bgFxPrefabs, currentBgFx))
            engine::Instantiate(bgFxPrefabs[static_cast<size_t>(currentBgFx)], Parent());
        else
            engine::Debug::LogWarning("'{}' has no background effect {}", gameObject()->name(), currentBgFx);
    }
    const std::vector<engine::Template>* list = StarList();
    if (!list) return;  // no star picture of that number: background only
    if (!Has(*list, currentStarFx)) {
        engine::Debug::LogWarning("'{}' has no star effect {} for star picture {}", gameObject()->name(),
                                  currentStarFx, currentStarImage);
        return;
    }
    // Cleared first so that a pointer found afterwards belongs to the copy just made and not to an
    // older effect still alive. This relies on Awake running within Instantiate; without the
    // reset, the level could go to the old controller and the warning below would stay silent.
    starFxController::myStarFxController = nullptr;
    engine::Instantiate((*list)[static_cast<size_t>(currentStarFx)], Parent());
    if (starFxController* stars = starFxController::myStarFxController)
        stars->ea = currentLevel;
    else
        engine::Debug::LogWarning("The star effect {} of '{}' has no star controller", currentStarFx,
                                  gameObject()->name());
}

}  // namespace game
