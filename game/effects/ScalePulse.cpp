/*
 * Chains two ScaleTo calls: the end of the rise starts the fall through the `then` callback.
 */
#include "game/effects/ScalePulse.h"

namespace game {

void ScalePulse::Play() {
    if (!isActiveAndEnabled()) return;
    ScaleTo(Peak, Up, engine::Ease::OutCubic, [this] { ScaleTo(1.0f, Down, engine::Ease::InOutCubic); });
}

}  // namespace game
