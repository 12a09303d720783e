#pragma once
// The store: gem and cash packs, and free cash for a video. Several pieces of the game open it directly.
#include "game/ui/DialogPanel.h"

namespace game {

class StoreDialog : public DialogPanel {};

}  // namespace game
