#pragma once
// The achievements dialog. The achievement rows (AchievementHandler) will be listed in it.
#include "game/screen/DialogPanel.h"

namespace game {

class AchievementsDialog : public DialogPanel {};

}  // namespace game
