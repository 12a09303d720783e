/*
 * Names the counter that BezierFlight looks up when the fly-in is shown.
 */
#include "game/effects/CashAnimation.h"

namespace game {

std::string_view CashAnimation::TargetName() const {
    return kCounter;
}

}  // namespace game
