#include "game/core/GameConstants.h"
#include "game/screen/LanguagesDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildLanguagesDialog(const DialogContext& c) {
    auto d = StateDialog<game::LanguagesDialog>(c, game::State::LanguagesPanel,
                                                game::GameConstants::LANGUAGES_DIA_TITLE, {560, 760});
    ComingLater(d.parts, game::GameConstants::LANGUAGES_DIA_TEXT);
}

}  // namespace scene
