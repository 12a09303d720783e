#pragma once
// A bee's tiny jitter (each axis at most 0.075 units a second). The bee lives only while its
// object is shown: hiding it removes the bee for good.
#include "game/creatures/Wanderer.h"

namespace game {

class BeeMovement : public Wanderer {
public:
    static constexpr float kRange = 0.005f;
    BeeMovement() : Wanderer(kRange, 15) {}

protected:
    void OnDisable() override;
};

}  // namespace game
