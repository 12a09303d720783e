#pragma once
// The timed offer buttons of the main screen and the profit boost: the gem button, the boost
// button and the special-offer button, which slide in after their delays, and the boost's
// countdown on the top bar. It sits on the main screen's object; the main screen hands it
// its moments (activation, a dialog closing, each income second). The
// buttons, the videos and the packs come with the ads of a later piece of the game; until
// then the routines have nothing to show.
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"

namespace game {

class TimedOffers : public engine::Component {
public:
    float AdsDelay = 20.0f;            // seconds before the boost button shows
    float specialOfferDelay = 30.0f;   // seconds before the special-offer button shows
    bool _isGettingAdsProfit = false;  // a profit boost runs
    float Timer = 0.0f;                // seconds of boost left

    engine::Ref<engine::GameObject> _gemButton;
    engine::Ref<engine::Text> _gemsButtonText;
    engine::Ref<engine::GameObject> _profitbuttonL;
    engine::Ref<engine::Text> _profitButtonText;
    engine::Ref<engine::GameObject> _specialOfferL;
    engine::Ref<engine::Text> _adsPopupText;
    engine::Ref<engine::Text> _specialOfferGemsText;
    engine::Ref<engine::Text> _specialOfferCashText;
    // The boost's countdown on the top bar.
    engine::Ref<engine::Text> ProfitText;
    engine::Ref<engine::GameObject> profitImage;

    // A fresh copy of each button's routine (the main screen's activation and dialog closes).
    void StartRoutines(std::string_view why);
    // A gem video was watched: its gems are paid. A boost video was watched: the boost starts.
    void GemsGiven();
    void ProfitMultiplierGiven();
    // Each income second: the boost's factor and time left, or nothing while none runs.
    void ShowBoost();

private:
    bool _told = false;
};

}  // namespace game
