/*
 * Builds the special offer dialog as a titled panel of 560 by 620 that holds only a line about
 * what comes later.
 */
#include "game/screen/SpecialOfferDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildSpecialOfferDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::SpecialOfferDialog>(c, game::State::SpecialOffers,
                                                        game::GameConstants::POPUP_SPECIALOFFER, {560, 620});
    ComingLater(d.parts, "A special pack at a special price.");
}

}  // namespace scene
