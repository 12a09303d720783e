#include "game/screen/OfferPackDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildOfferPackDialog(const DialogContext& c) {
    auto d = StateDialog<game::OfferPackDialog>(c, game::State::SpecialOffers,
                                                game::GameConstants::POPUP_SPECIALOFFER, {560, 620});
    ComingLater(d.parts, game::GameConstants::POPUP_SPECIALOFFER_TEXT);
}

}  // namespace scene
