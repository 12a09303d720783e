#pragma once
// The settings dialog: music, sound and notifications.
#include "game/screen/DialogPanel.h"

namespace game {

class SettingsDialog : public DialogPanel {};

}  // namespace game
