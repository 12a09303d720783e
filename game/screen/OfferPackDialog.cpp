/*
 * Hands the offer pack's product ID to the ad rewards' purchase call; without the ad rewards, the
 * purchases or a long enough product list it only logs a warning.
 */
#include "game/screen/OfferPackDialog.h"

#include "engine/Debug.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppPurchases.h"
#include "game/services/StoreDesign.h"

namespace game {

void OfferPackDialog::BuyClicked() {
    AdsManager* ads = AdsManager::Instance;
    const InAppPurchases* purchases = InAppPurchases::instance;
    if (!ads || !purchases || purchases->SKUS.size() <= kOfferPackProduct) {
        engine::Debug::LogWarning("GameUI: no store to buy the offer pack from");
        return;
    }
    ads->InAppBuy(purchases->SKUS[kOfferPackProduct].ID);
}

}  // namespace game
