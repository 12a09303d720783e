/*
 * Runs the offer buttons and the profit boost. Starting a routine queues a coroutine that waits,
 * leaves if its button already shows, and otherwise shows it and has AdsManager draw the offer. A
 * click writes the pop-up's text from AdsManager's values, opens the pop-up and, for the two video
 * offers, marks which reward is pending there. GemsGiven and ProfitMultiplierGiven then apply the
 * reward. _isGettingAdsProfit ties the boost together: while it is set, StartRoutines queues no
 * boost button, boost clicks are ignored, and BoostCountdown runs Timer down until it clears the
 * flag.
 */
#include "game/screen/TimedOffers.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/widgets/Animation.h"
#include "game/audio/GameSoundsHandler.h"
#include "game/audio/SoundCues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/core/TimeSpanText.h"
#include "game/locale/TextKey.h"
#include "game/screen/GameUI.h"
#include "game/services/AdsManager.h"
#include "game/services/CustomAnalytics.h"

namespace game {

namespace {

using K = GameConstants;
using Arg = TextKey::Arg;

// Starting and stopping must use the same name: StopCoroutine by name is what cancels the waiting
// copies, so a differing name would leave them to show a button later.
constexpr std::string_view kGemRoutine = "NextGemButtonShow";
constexpr std::string_view kBoostRoutine = "AdsButtonShow";
constexpr std::string_view kOfferRoutine = "SpecialOfferShow";

// The offers pay through the ad rewards: without them a button would offer nothing.
AdsManager* Rewards() {
    AdsManager* ads = AdsManager::Instance;
    // Static, so the message is logged once per run and not at the end of each routine's wait.
    static bool told = false;
    if (!ads && !told) {
        told = true;
        engine::Debug::Log("GameUI: no ad rewards in this scene; the offer buttons stay hidden");
    }
    return ads;
}

bool Shown(const engine::Ref<engine::GameObject>& o) {
    const engine::GameObject* g = o.Get();
    return g && g->activeSelf();
}

// Shows the button and slides it in.
void ComeOut(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.Get();
    if (!g) return;
    g->SetActive(true);
    if (auto* anim = g->GetComponent<engine::Animation>()) anim->Play(TimedOffers::kComeOutL);
}

void Hide(const engine::Ref<engine::GameObject>& o) {
    if (engine::GameObject* g = o.Get(); g && g->activeSelf()) g->SetActive(false);
}

}  // namespace

void TimedOffers::OnEnable() {
    _loaded = PersistData::OnloadDataComplete.Connect([this] {
        if (!_activationWaitsForLoad) return;
        // Cleared before the check, so that a later load does not start the routines again.
        _activationWaitsForLoad = false;
        ActivationCheck();
    });
}

void TimedOffers::OnDisable() {
    _loaded.Disconnect();
}

// The shared instance counts only when it sits on this same object; otherwise the object's own
// GameUI is looked up, so another screen is never driven from here. The result can be null, and
// callers check it.
GameUI* TimedOffers::Screen() const {
    GameUI* screen = GameUI::instance;
    return screen && screen->gameObject() == gameObject() ? screen : gameObject()->GetComponent<GameUI>();
}

bool TimedOffers::Online() const {
    const GameUI* screen = Screen();
    return screen && screen->Online();
}

void TimedOffers::MainScreenActivated() {
    // The ledger holds the saved balance only once the save is loaded; a game scene activates
    // its main screen before that.
    const PersistData* persist = PersistData::instance;
    // Without any PersistData there is no load to wait for, and the check runs at once.
    if (persist && !persist->GameData) {
        _activationWaitsForLoad = true;
        return;
    }
    ActivationCheck();
}

// The limit is inclusive: a balance of exactly 35 starts the routines, 34.99 does not. Below it or
// offline nothing is queued here, and the buttons depend on a later start.
void TimedOffers::ActivationCheck() {
    const GameHandler* ledger = GameHandler::instance;
    if (!ledger || ledger->CurrentBalance() < kActivationBalance || !Online()) return;
    StartRoutines("activation");
}

// Drops the handles of ended routines, then counts the rest. Without a world none counts as
// running. The order of the remaining handles is kept, which Keep needs to find the oldest at the
// front.
size_t TimedOffers::Waiting(std::vector<engine::RoutineHandle>& started) {
    const engine::World* world = engine::World::Current();
    std::erase_if(started,
                  [world](engine::RoutineHandle h) { return !world || !world->IsRoutineRunning(h); });
    return started.size();
}

// Records a started copy, newest last. With 32 still waiting, a 33rd start cancels the first and
// leaves 32. A start that gave no handle is not recorded.
void TimedOffers::Keep(std::vector<engine::RoutineHandle>& started, engine::RoutineHandle h) {
    if (!h) return;
    // Past the bound the oldest copy goes: the button still shows a whole wait after the latest
    // start, and a player who closes dialogs without end does not pile copies up.
    if (Waiting(started) >= kMostWaiting) {
        StopCoroutine(started.front());
        started.erase(started.begin());
    }
    started.push_back(h);
}

void TimedOffers::StartGemRoutine() {
    Keep(_gemRoutines, StartCoroutine(NextGemButtonShow(), kGemRoutine));
}

void TimedOffers::StartBoostRoutine() {
    Keep(_boostRoutines, StartCoroutine(AdsButtonShow(), kBoostRoutine));
}

void TimedOffers::StartOfferRoutine() {
    Keep(_offerRoutines, StartCoroutine(SpecialOfferShow(), kOfferRoutine));
}

void TimedOffers::StartRoutines(std::string_view why) {
    if (!gameObject()->activeInHierarchy()) return;
    StartGemRoutine();
    StartOfferRoutine();
    // The other two offers go on during a boost; BoostCountdown queues the boost button again when
    // the boost ends.
    if (!_isGettingAdsProfit) StartBoostRoutine();
    engine::Debug::Log(fmt::format("GameUI: the offer buttons' routines start ({})", why));
}

void TimedOffers::OfferButtonShow() {
    if (Online()) StartOfferRoutine();
}

// Waiting gem copies are left alone, and a boost button already on screen stays there.
void TimedOffers::CloseAllAdsButtons() {
    Hide(_specialOfferL);
    StopCoroutine(kOfferRoutine);
    StopCoroutine(kBoostRoutine);
}

// ---- the routines -----------------------------------------------------------------------

engine::Routine TimedOffers::NextGemButtonShow() {
    co_await engine::Wait(kGemButtonDelay);
    // Checked after the wait, since another copy may have shown the button meanwhile: of copies
    // started at 0 s and 10 s, the first shows it at 50 s and the second ends here at 60 s.
    if (Shown(_gemButton)) co_return;
    AdsManager* ads = Rewards();
    if (!ads) co_return;
    if (!Online()) {
        engine::Debug::Log("GameUI: no internet; the gem button waits for the next dialog to close");
        co_return;
    }
    ComeOut(_gemButton);
    const int gems = ads->GenerateRandomGemsValueOnAd();
    if (engine::Text* label = _gemsButtonText.Get())
        TextKey::Show(label, K::OFFER_GETGEMS, {Arg::Value(gems)});
}

engine::Routine TimedOffers::AdsButtonShow() {
    co_await engine::Wait(AdsDelay);
    // Leaving here also keeps a late copy from sounding the alert again or redrawing the
    // multiplier of a button the player already sees.
    if (Shown(_profitbuttonL)) co_return;
    AdsManager* ads = Rewards();
    if (!ads) co_return;
    SoundCues::Play(SoundCue::Alert);
    ComeOut(_profitbuttonL);
    ads->GenerateRandomMultiplier();
}

engine::Routine TimedOffers::SpecialOfferShow() {
    co_await engine::Wait(specialOfferDelay);
    if (Shown(_specialOfferL)) co_return;
    AdsManager* ads = Rewards();
    if (!ads) co_return;
    ComeOut(_specialOfferL);
    ads->GenerateRandomPack();
}

// ---- the buttons and the pop-ups ---------------------------------------------------------

void TimedOffers::AdsVideoToGemsClicked() {
    AdsManager* ads = AdsManager::Instance;
    GameUI* screen = Screen();
    if (!ads || !screen) {
        engine::Debug::LogWarning("GameUI: no ad rewards to offer gems for");
        return;
    }
    CustomAnalytics::LogDesignEvent("WatchVideoToGetGems");
    if (engine::Text* text = _adsPopupText.Get())
        TextKey::Show(text, K::OFFER_POPUPGEMS, {Arg::Key(K::POPUPGEMS_TEXT), Arg::Value(ads->_gemsOnVideo)});
    screen->ButtonClicked();
    screen->ShowState(State::AdsPopup);
    // All three flags are written, so that none stays set from an offer opened earlier.
    ads->GemsReward = true;
    ads->WelcomeDialogueDoubleReward = false;
    ads->ProfitMultiplierReward = false;
}

void TimedOffers::AdsVideoToProfitClicked() {
    // The boost button stays visible while a boost runs, so clicks can still arrive; they must not
    // offer a second boost.
    if (_isGettingAdsProfit) return;
    AdsManager* ads = AdsManager::Instance;
    GameUI* screen = Screen();
    if (!ads || !screen) {
        engine::Debug::LogWarning("GameUI: no ad rewards to offer a boost for");
        return;
    }
    CustomAnalytics::LogDesignEvent(fmt::format("WatchVideoToGet_{}X_Porfit", ads->_profitMultiplier));
    // An hour or more shows its hours: a 75-minute boost reads 01:15:00.
    const std::string length = FormatTimeSpan(static_cast<double>(ads->_timeForMultiply) * 60.0);
    if (engine::Text* text = _adsPopupText.Get())
        TextKey::Show(text, K::OFFER_POPUPPROFIT,
                      {Arg::Key(K::POPUPGEMS_TEXT), Arg::Value(fmt::format("{}", ads->_profitMultiplier)),
                       Arg::Key(K::POPUPPROFIT_TEXT), Arg::Value(length)});
    screen->ButtonClicked();
    screen->ShowState(State::AdsPopup);
    ads->GemsReward = false;
    ads->WelcomeDialogueDoubleReward = false;
    ads->ProfitMultiplierReward = true;
}

void TimedOffers::AdsPopupClicked() {
    if (GameUI* screen = Screen()) {
        screen->ButtonClicked();
        screen->ShowState(State::AdsPopup);
    }
}

void TimedOffers::SpecialOfferButtonClicked() {
    AdsManager* ads = AdsManager::Instance;
    GameUI* screen = Screen();
    if (!ads || !screen) {
        engine::Debug::LogWarning("GameUI: no ad rewards to offer a pack for");
        return;
    }
    // The pack is drawn anew at each click, before the labels are filled, so the dialog shows this
    // draw and not the one made when the button appeared.
    ads->GenerateRandomPack();
    if (engine::Text* gems = _specialOfferGemsText.Get()) gems->SetText(fmt::format("{}", ads->_gemsOffer));
    if (engine::Text* cash = _specialOfferCashText.Get())
        cash->SetText(MoneyFormat::Default(ads->_cashOffer));
    screen->ButtonClicked();
    screen->ShowState(State::SpecialOffers);
}

void TimedOffers::SpecialOffersClicked() {
    if (GameUI* screen = Screen()) {
        screen->ButtonClicked();
        screen->ShowState(State::SpecialOffers);
    }
}

// ---- the rewards and the boost -----------------------------------------------------------

void TimedOffers::GemsGiven() {
    const AdsManager* ads = AdsManager::Instance;
    if (GameHandler* ledger = GameHandler::instance; ledger && ads) ledger->AddToGems(ads->_gemsOnVideo);
    if (GameUI* screen = Screen()) screen->CloseDialogsWithoutAd();
    Hide(_gemButton);
    // The copies that the dialog closes started go too: the next gem button comes a whole
    // delay after this reward.
    StopCoroutine(kGemRoutine);
    // Must follow the stop, which goes by name and would cancel this new copy as well.
    StartGemRoutine();
}

void TimedOffers::ProfitMultiplierGiven() {
    const AdsManager* ads = AdsManager::Instance;
    // Set before the dialogs close, because a close can call StartRoutines, which skips the boost
    // button only while this is set.
    _isGettingAdsProfit = true;
    // Minutes to seconds: 75 becomes 4500. Without the ad rewards it is 0, and the next countdown
    // step ends the boost.
    Timer = ads ? ads->_timeForMultiply * 60.0f : 0.0f;
    if (GameUI* screen = Screen()) screen->CloseDialogsWithoutAd();
    if (engine::GameObject* button = _profitbuttonL.Get()) {
        // Only the animation stops; the button itself is hidden when the countdown ends.
        if (auto* anim = button->GetComponent<engine::Animation>()) anim->Stop();
    }
    StopCoroutine(kBoostRoutine);
    ShowBoost();
}

// Takes the step's seconds off Timer and asks for the fast music at every step. The step that
// brings Timer to 0 or below ends the boost: the flag, the factor, the button and the music all go
// back.
void TimedOffers::BoostCountdown(float seconds) {
    if (!_isGettingAdsProfit) return;
    Timer -= seconds;
    GameSoundsHandler* sounds = GameSoundsHandler::instance;
    if (sounds) sounds->ChangeGpMusicTo2x();
    if (Timer > 0.0f) return;
    _isGettingAdsProfit = false;
    AdsManager::OverAllProfitMultiplier = 1.0f;
    // Hidden before the next copy is queued: a button still showing would make that copy end
    // without doing anything.
    Hide(_profitbuttonL);
    if (sounds) sounds->ChangeGpMusicToSimple();
    if (Online()) StartBoostRoutine();
    // With the flag now cleared, this takes the countdown off the top bar at once instead of at
    // the next income second.
    ShowBoost();
}

void TimedOffers::ShowBoost() {
    engine::GameObject* image = profitImage.Get();
    if (!_isGettingAdsProfit) {
        if (image && image->activeSelf()) image->SetActive(false);
        return;
    }
    if (image && !image->activeSelf()) image->SetActive(true);
    if (engine::Text* text = ProfitText.Get()) {
        // The fraction is dropped for display: a factor of 2.5 reads as 2.
        const auto factor = static_cast<int>(static_cast<float>(AdsManager::OverAllProfitMultiplier));
        TextKey::Show(text, K::OFFER_BOOSTTIME,
                      {Arg::Value(fmt::format("{}", factor)), Arg::Value(FormatTimeSpan(Timer))});
    }
}

}  // namespace game
