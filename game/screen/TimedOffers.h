#pragma once
// The timed offer buttons of the main screen and the profit boost: the gem button, the boost
// button and the special-offer button, which slide in after their delays, their two pop-ups,
// and the boost's countdown on the top bar with the fast music while it runs. It sits on the
// main screen's object; the main screen hands it its moments (activation, a dialog closing,
// each fixed step, each income second) and its buttons' clicks.
//
// Each button's routine waits once, acts once and ends; any number of copies may wait at once,
// and a copy that finds its button already shown does nothing. A request to stop a routine
// cancels every copy of it that is waiting, so the button then shows a whole delay after the
// latest start.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Text.h"

namespace game {

class AdsManager;
class GameUI;

class TimedOffers : public engine::Component {
public:
    // The come-out clip the three buttons play when they appear.
    static constexpr std::string_view kComeOutL = "ComeOutL";
    // Seconds before the gem button shows.
    static constexpr float kGemButtonDelay = 50.0f;
    // The least balance at the main screen's activation for the routines to start then.
    static constexpr double kActivationBalance = 35.0;
    // The most copies of one routine that wait at once.
    static constexpr size_t kMostWaiting = 32;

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

    // The main screen was activated: with a balance of at least kActivationBalance and the
    // internet, the three routines start. Before the first load the balance is not known yet,
    // so the check waits for the load to end.
    void MainScreenActivated();
    // A fresh copy of each button's routine (activation, a dialog closing); none of the boost
    // button while a boost runs. The caller has checked the internet.
    void StartRoutines(std::string_view why);
    // Starts the special-offer routine when the internet is there.
    void OfferButtonShow();
    // Hides the special-offer button and stops the special-offer and boost-button routines.
    void CloseAllAdsButtons();

    // The buttons and the pop-ups.
    void AdsVideoToGemsClicked();
    void AdsVideoToProfitClicked();
    void AdsPopupClicked();
    void SpecialOfferButtonClicked();
    void SpecialOffersClicked();

    // A gem video was watched: its gems are paid. A boost video was watched (the factor is set
    // already): the boost starts.
    void GemsGiven();
    void ProfitMultiplierGiven();
    // Each fixed step, after the tap effect: the boost's countdown.
    void BoostCountdown(float seconds);
    // Each income second: the boost's factor and time left, or nothing while none runs.
    void ShowBoost();

    // How many copies of each routine wait now.
    size_t WaitingGemRoutines() { return Waiting(_gemRoutines); }
    size_t WaitingBoostRoutines() { return Waiting(_boostRoutines); }
    size_t WaitingOfferRoutines() { return Waiting(_offerRoutines); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine NextGemButtonShow();
    engine::Routine AdsButtonShow();
    engine::Routine SpecialOfferShow();
    void StartGemRoutine();
    void StartBoostRoutine();
    void StartOfferRoutine();
    void ActivationCheck();
    bool Online() const;
    GameUI* Screen() const;

    // The copies started and not yet seen ended; a new one kept among them.
    static size_t Waiting(std::vector<engine::RoutineHandle>& started);
    void Keep(std::vector<engine::RoutineHandle>& started, engine::RoutineHandle h);

    bool _activationWaitsForLoad = false;
    std::vector<engine::RoutineHandle> _gemRoutines;
    std::vector<engine::RoutineHandle> _boostRoutines;
    std::vector<engine::RoutineHandle> _offerRoutines;
    engine::ScopedConnection _loaded;
};

}  // namespace game
