#pragma once
// The special offer of the timed offer buttons: a pack at a special price.
#include "game/ui/DialogPanel.h"

namespace game {

class OfferPackDialog : public DialogPanel {};

}  // namespace game
