#include "game/screen/AdsPopupDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildAdsPopupDialog(const DialogContext& c) {
    auto d = StateDialog<game::AdsPopupDialog>(c, game::State::AdsPopup,
                                               game::GameConstants::POPUP_BONUSOFFER, {560, 520});
    ComingLater(d.parts, game::GameConstants::POPUP_BONUSOFFER_TEXT);
}

}  // namespace scene
