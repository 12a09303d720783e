/*
 * Scrolls to a group's position, evenly spaced from 1 down to 0 (of five groups, group 1 gives
 * 0.75), then closes the dialog.
 */
#include "game/screen/TravelDialog.h"

#include "game/screen/GameUI.h"

namespace game {

float TravelDialog::PositionOf(std::size_t group) const {
    // A single group would divide by zero, so it gets the top.
    return groups > 1 ? 1.0f - static_cast<float>(group) / static_cast<float>(groups - 1) : 1.0f;
}

void TravelDialog::TravelTo(std::size_t group) {
    GameUI* s = dynamic_cast<GameUI*>(host.Get());
    if (!s) return;
    s->Travel(PositionOf(group));
    s->DialogClose();
}

}  // namespace game
