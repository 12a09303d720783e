#pragma once
// The special offer of the timed offer buttons: a pack of gems and cash, drawn and written when the
// offer opens (TimedOffers), bought through the ad rewards' purchase of the offer pack.
#include "engine/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"

namespace game {

class OfferPackDialog : public DialogPanel {
public:
    // The buy button and its price label, which the ad rewards fill with the pack's price.
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> _SpecialOfferBuyButton;

    void BuyClicked();
};

}  // namespace game
