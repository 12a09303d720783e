#pragma once
// Reveals up to three stars one after another, `delay` game seconds apart (fixed steps), and
// ends one `delay` after the last. The down-arrow key starts the reveal again. The newest
// controller is reachable as myStarFxController, so that whoever creates one can set `ea`.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class starFxController : public engine::Component {
public:
    static constexpr int32_t kStars = 3;
    static starFxController* myStarFxController;

    std::array<engine::Ref<engine::GameObject>, kStars> starFX;
    int32_t ea = 0;  // stars to reveal, 0 to 3
    int32_t currentEa = 0;
    float delay = 0.5f;
    float currentDelay = 0.0f;
    bool isEnd = false;
    int32_t idStar = 0;  // kept for the scene; the reveal does not read it

    // Hides the stars and starts the reveal again.
    void Reset();

protected:
    void Awake() override;
    void Start() override { Reset(); }
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
