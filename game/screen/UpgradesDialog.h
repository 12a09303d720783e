#pragma once
// The upgrades dialog: one row per business's upgrade (UpgradeRowUI).
#include "game/ui/DialogPanel.h"

namespace game {

class UpgradesDialog : public DialogPanel {};

}  // namespace game
