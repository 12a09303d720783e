/*
 * Each activation is counted and plays the holders that still exist.
 */
#include "game/effects/CashHolderPulse.h"

namespace game {

void CashHolderPulse::OnEnable() {
    ++timesPlayed;
    for (const auto& h : holders)
        if (ScalePulse* pulse = h.Get()) pulse->Play();
}

}  // namespace game
