#include "game/screen/OfferPackDialog.h"

#include <string>

#include "engine/Debug.h"
#include "game/services/AdsManager.h"

namespace game {

void OfferPackDialog::BuyClicked() {
    if (AdsManager* ads = AdsManager::Instance) {
        ads->InAppBuy(std::string(kOfferPackProductId));
    } else {
        engine::Debug::LogWarning("GameUI: no store to buy the offer pack from");
    }
}

void OfferPackDialog::Opened() {
    // The ad rewards write the pack's price into the label they hold; the label is this
    // dialog's, handed over the first time it opens with them there.
    AdsManager* ads = AdsManager::Instance;
    if (ads && !ads->_SpecialOfferBuyButton && _SpecialOfferBuyButton) {
        ads->_SpecialOfferBuyButton = _SpecialOfferBuyButton.Get();
        ads->PopulateInAppButtons();
    }
}

}  // namespace game
