#include "game/business/MilestoneDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildMilestoneDialog(const DialogContext& c) {
    using K = game::GameConstants;
    NoticeParts n = NoticeDialog(c, "MileStoneDialog");
    auto* dialog = n.holder->AddComponent<game::MilestoneDialog>();
    // The star over a shorter line.
    ui::Picture(n.parts.content, "Star", ui::art::MilestoneStar, {0, -100}, {90, 90}, ui::palette::Gold,
                engine::ImageShape::Circle);
    n.line->transform().localPosition = {0, 0};
    n.line->transform().size = {520, 100};
    dialog->Localise(n.parts.title, K::POPUP_MILESTONE);
    dialog->Localise(n.line, K::POPUP_MILESTONETEXT);
    c.screen->_mileStoneDialog = n.holder;
}

}  // namespace scene
