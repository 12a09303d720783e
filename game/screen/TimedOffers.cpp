#include "game/screen/TimedOffers.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "game/services/AdsManager.h"

namespace game {

void TimedOffers::StartRoutines(std::string_view why) {
    if (_told) return;
    _told = true;
    engine::Debug::Log(fmt::format("GameUI: no timed offer buttons in this build ({})", why));
}

void TimedOffers::GemsGiven() {}

void TimedOffers::ProfitMultiplierGiven() {}

void TimedOffers::ShowBoost() {
    engine::GameObject* image = profitImage.Get();
    if (!_isGettingAdsProfit) {
        if (image && image->activeSelf()) image->SetActive(false);
        return;
    }
    if (image && !image->activeSelf()) image->SetActive(true);
    if (engine::Text* text = ProfitText.Get()) {
        const int seconds = static_cast<int>(Timer);
        const auto factor = static_cast<int>(static_cast<float>(AdsManager::OverAllProfitMultiplier));
        text->SetText(fmt::format("{}X {:02}:{:02}", factor, seconds / 60, seconds % 60));
    }
}

}  // namespace game
