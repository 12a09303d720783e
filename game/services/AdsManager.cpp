#include "game/services/AdsManager.h"

#include "engine/Services.h"

namespace game {

AdsManager::ProfitMultiplierName::operator float() const {
    const AdsManager* ads = engine::Services::Get<AdsManager>();
    return ads ? ads->profitMultiplier : 1.0f;
}

const AdsManager::ProfitMultiplierName& AdsManager::ProfitMultiplierName::operator=(float value) const {
    AdsManager* ads = engine::Services::Get<AdsManager>();
    if (!ads) ads = &engine::Services::Emplace<AdsManager>();
    ads->profitMultiplier = value;
    return *this;
}

}  // namespace game
