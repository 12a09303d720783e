/*
 * Builds the popup tied to the AdsPopup state: a titled 560 by 520 frame whose body ComingLater
 * fills from one line of text.
 */
#include "game/screen/AdsPopupDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildAdsPopupDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::AdsPopupDialog>(c, game::State::AdsPopup,
                                                    game::GameConstants::POPUP_BONUSOFFER, {560, 520});
    ComingLater(d.parts, "Watch a short video for a reward.");
}

}  // namespace scene
