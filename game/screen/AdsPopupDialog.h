#pragma once
// The advert pop-up of the timed offer buttons: gems or a profit boost for a short video. Its
// line is written by the offer that opened it (TimedOffers); its watch button asks the ad rewards for the
// video, and the reward that opening it marked is what the video pays.
#include "engine/Object.h"
#include "engine/widgets/Button.h"
#include "game/ui/DialogPanel.h"

namespace game {

class AdsPopupDialog : public DialogPanel {
public:
    engine::Ref<engine::Button> watchButton;

    void WatchClicked();
};

}  // namespace game
