#include "game/services/StoreDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildStoreDialog(const DialogContext& c) {
    auto d = StateDialog<game::StoreDialog>(c, game::State::PurchasingPanel,
                                            game::GameConstants::STORE_DIA_TITLE, {620, 760});
    ComingLater(d.parts, game::GameConstants::STORE_DIA_TEXT);
    c.wiring->purchasingPanel = d.parts.root;
}

}  // namespace scene
