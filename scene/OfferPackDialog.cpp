/*
 * Builds the dialog for the SpecialOffers state, titled through a GameConstants key instead of
 * literal text, and adds a ComingLater line.
 */
#include "game/screen/OfferPackDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildOfferPackDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::OfferPackDialog>(c, game::State::SpecialOffers,
                                                     game::GameConstants::POPUP_SPECIALOFFER, {560, 620});
    ComingLater(d.parts, "A special pack at a special price.");
}

}  // namespace scene
