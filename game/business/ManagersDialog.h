#pragma once
// The managers dialog: one row per manager, each with its hire and upgrade controls (ManagerUI).
#include "game/ui/DialogPanel.h"

namespace game {

class ManagersDialog : public DialogPanel {};

}  // namespace game
