/*
 * Sets the scale on certain frames and leaves it alone between them: frame 15 gives minSize, which
 * lasts until 20 gives maxSize, while 30, divisible by both, is large because ten is tested first.
 */
#include "game/effects/ScaleUpDown.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

float ScaleUpDown::ScaleAt(long long n) const {
    if (n % 10 == 0) return maxSize;
    if (n % 15 == 0) return minSize;
    return -1.0f;
}

void ScaleUpDown::Update() {
    const float s = ScaleAt(engine::Time::FrameCount());
    if (s >= 0.0f) transform().localScale = {s, s};
}

}  // namespace game
