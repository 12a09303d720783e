#include "game/business/MilestoneDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildMilestoneDialog(const DialogContext& c) {
    using K = game::GameConstants;
    NoticeParts n = NoticeDialog(c, "MileStoneDialog");
    auto* dialog = n.holder->AddComponent<game::MilestoneDialog>();
    dialog->Localise(n.parts.title, K::POPUP_MILESTONE);
    dialog->Localise(n.line, K::POPUP_MILESTONETEXT);
    c.screen->_mileStoneDialog = n.holder;
}

}  // namespace scene
