#pragma once
// The menu: its items open the other dialogs through the main screen.
#include "game/ui/DialogPanel.h"

namespace game {

class MenuDialog : public DialogPanel {};

}  // namespace game
