/*
 * Builds the store dialog with a placeholder line for its packs, and gives the panel's root object
 * to the screen as its purchasingPanel.
 */
#include "game/services/StoreDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildStoreDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::StoreDialog>(c, game::State::PurchasingPanel,
                                                 game::GameConstants::STORE_DIA_TITLE, {620, 760});
    ComingLater(d.parts, "Gem and cash packs will be on sale here.");
    c.screen->purchasingPanel = d.parts.root;
}

}  // namespace scene
