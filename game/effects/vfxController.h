#pragma once
// Picks and plays a star effect: clears every object tagged "Effects", adds the chosen
// background effect (none for 0) and a copy of the chosen star effect, and tells the new
// effect's star controller how many stars to reveal. Copies are made under `effectsParent`
// (its own object when unset), so that they draw where the scene puts them.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class vfxController : public engine::Component {
public:
    static constexpr std::string_view kEffectsTag = "Effects";

    std::vector<engine::Template> starFx01Prefabs, starFx02Prefabs, starFx03Prefabs, starFx04Prefabs,
        starFx05Prefabs;
    std::vector<engine::Ref<engine::GameObject>> DesStarFxObjs;
    std::vector<engine::Template> bgFxPrefabs;
    int32_t currentStarImage = 0;
    int32_t currentStarFx = 0;
    int32_t currentLevel = 3;
    int32_t currentBgFx = 1;
    engine::Ref<engine::GameObject> effectsParent;

    void ChangedStarImage(int i);
    void ChangedStarFX(int i);
    void ChangedLevel(int i);
    void ChangedBgFx(int i);
    void PlayStarFX();

protected:
    void Start() override;

private:
    const std::vector<engine::Template>* StarList() const;
    engine::GameObject* Parent() const;
};

}  // namespace game
