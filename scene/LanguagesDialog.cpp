#include "game/screen/LanguagesDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildLanguagesDialog(const DialogContext& c) {
    auto d = StateDialog<game::LanguagesDialog>(c, game::State::LanguagesPanel, "Languages", {560, 760});
    ComingLater(d.parts, "Choose the language of the game.");
}

}  // namespace scene
