#pragma once
// A short swell of its object, 1 -> Peak -> 1 times its rest scale: "this just changed".
// Played again while it runs, it swells again from where it is, so pulses never stack.
#include "game/effects/ScaleEffect.h"

namespace game {

class ScalePulse : public ScaleEffect {
public:
    float Peak = 1.15f;
    float Up = 0.08f;    // seconds to the peak
    float Down = 0.12f;  // seconds back to rest

    void Play();
};

}  // namespace game
