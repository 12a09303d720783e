#include "game/audio/SettingsDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildSettingsDialog(const DialogContext& c) {
    auto d = KeyedStateDialog<game::SettingsDialog>(c, game::State::SettingsPanel,
                                                    game::GameConstants::SETTINGS_DIA_TITLE, {560, 620});
    ComingLater(d.parts, "Music, sound and notifications.");
}

}  // namespace scene
