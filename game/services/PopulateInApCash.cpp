/*
 * Being enabled asks the ads manager, when there is one, to refresh the store.
 */
#include "game/services/PopulateInApCash.h"

#include "game/services/AdsManager.h"

namespace game {

void PopulateInApCash::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance) ads->StoreShown();
}

}  // namespace game
