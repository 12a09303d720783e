#pragma once
// A butterfly's flutter: a drift of up to 3 x Speed units a second on each axis, turning every
// one or two seconds. Speed is the scene's (20 unless set).
#include "game/creatures/Wanderer.h"

namespace game {

class SCButterflyMotion : public Wanderer {
public:
    static constexpr float kRange = 3.0f;
    SCButterflyMotion() : Wanderer(kRange, 20) {}
};

}  // namespace game
