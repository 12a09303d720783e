#include "game/screen/DialogPanel.h"

#include "game/screen/GameUI.h"

namespace game {

void DialogPanel::OnDestroy() {
    // Gone while open, it would leave the overlay over the main screen with nothing to close.
    if (GameUI* s = screen.Get()) s->DialogGone(this);
}

}  // namespace game
