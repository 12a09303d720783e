#include "game/screen/AchievementsDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildAchievementsDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::AchievementsDialog>(
        c, game::State::AchievementsPanel, game::GameConstants::ACHIEVEMENTS_DIA_TITLE, {620, 900});
    ComingLater(d.parts, "Awards for your progress will be listed here.");
}

}  // namespace scene
