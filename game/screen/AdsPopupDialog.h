#pragma once
// The advert pop-up of the timed offer buttons: a reward for a short video.
#include "game/ui/DialogPanel.h"

namespace game {

class AdsPopupDialog : public DialogPanel {};

}  // namespace game
