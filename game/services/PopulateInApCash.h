#pragma once
// On a page of the store: each time it is shown, the store's prices are filled in again and
// its free-cash video button is offered or not (AdsManager::StoreShown).
#include "engine/Component.h"

namespace game {

class PopulateInApCash : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace game
