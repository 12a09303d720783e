#include "game/ui/DialogPanel.h"

namespace game {

void DialogPanel::OnDestroy() {
    // Gone while open, it would leave the overlay over the main screen with nothing to close.
    if (DialogHost* h = host.Get()) h->DialogGone(this);
}

}  // namespace game
