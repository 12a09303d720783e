#include <string>

#include "engine/widgets/Animation.h"
#include "game/business/MilestoneDialog.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/creatures/CreatureDesign.h"
#include "game/effects/GeneralAnimationChange.h"
#include "game/locale/TextKey.h"
#include "scene/CreaturesView.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildMilestoneDialog(const DialogContext& c) {
    using K = game::GameConstants;
    NoticeParts n = NoticeDialog(c, "MileStoneDialog");
    n.holder->AddComponent<game::MilestoneDialog>();
    // Three stars revealed over a shorter line.
    BuildStarReveal(n.parts.content, {0, -108}, c.data->Sections.Get<game::EffectsDesign>());
    // The card plays its pop-up clip each time it shows, as long as its pop-in.
    auto* pop = n.parts.root->AddComponent<engine::Animation>();
    pop->AddClip(std::string(game::GeneralAnimationChange::kPopingUp), 0.18f);
    pop->_defaultClip = game::GeneralAnimationChange::kPopingUp;
    n.parts.root->AddComponent<game::GeneralAnimationChange>();
    n.line->transform().localPosition = {0, 0};
    n.line->transform().size = {520, 100};
    game::TextKey::Show(n.parts.title, K::POPUP_MILESTONE);
    game::TextKey::Show(n.line, K::POPUP_MILESTONETEXT);
    c.wiring->_mileStoneDialog = n.holder;
}

}  // namespace scene
