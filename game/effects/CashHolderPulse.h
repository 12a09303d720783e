#pragma once
// The animator of the counters in the top bar: each time it is enabled, the balance and gem
// holders swell once. The fly-ins switch it on when their sprites land.
#include <vector>

#include "engine/Object.h"
#include "engine/widgets/Animation.h"
#include "game/effects/ScalePulse.h"

namespace game {

class CashHolderPulse : public engine::Animator {
public:
    std::vector<engine::Ref<ScalePulse>> holders;
    int timesPlayed = 0;

protected:
    void OnEnable() override;
};

}  // namespace game
