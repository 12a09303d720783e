#include "game/services/CongratulationDialog.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildCongratulationDialog(const DialogContext& c) {
    NoticeParts n = NoticeDialog(c, "CongratulationDialog");
    n.holder->AddComponent<game::CongratulationDialog>();
    game::TextKey::Show(n.parts.title, game::GameConstants::CONGRATULATIONS_DIA_TITLE);
    // The line is what the reward paid, written by the code that pays it.
    c.wiring->_congratulationDialog = n.holder;
    c.wiring->_congratualtionRewardText = n.line;
}

}  // namespace scene
