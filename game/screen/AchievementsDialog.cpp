#include "game/screen/AchievementsDialog.h"

#include "game/screen/AchievementHandler.h"

namespace game {

void AchievementsDialog::Opened() {
    AchievementHandler::ArrangeRows(list.Get());
}

}  // namespace game
