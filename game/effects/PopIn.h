#pragma once
// A card that pops in each time it is shown: from From times its size to full size with a
// small overshoot. Hidden mid-way it is at full size again at once.
#include "game/effects/ScaleEffect.h"

namespace game {

class PopIn : public ScaleEffect {
public:
    float From = 0.85f;
    float Duration = 0.18f;

protected:
    void OnEnable() override { ScaleFrom(From, 1.0f, Duration, engine::Ease::OutBack); }
};

}  // namespace game
