/*
 * Supplies what this flight adds to BezierFlight: the name of its target.
 */
#include "game/effects/GemAnimation.h"

namespace game {

std::string_view GemAnimation::TargetName() const {
    return kCounter;
}

}  // namespace game
