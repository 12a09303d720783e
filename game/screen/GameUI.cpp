#include "game/screen/GameUI.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Camera.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/TimeSpanText.h"
#include "game/locale/Localised.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/RemoteValues.h"

namespace game {

GameUI* GameUI::instance = nullptr;

namespace {

constexpr std::string_view kStateNames[] = {
    "Main",          "ManagerPanel",      "UpgradePanel", "WelcomeBackPanel", "TravelPanel",
    "MenuPopup",     "PurchasingPanel",   "AchievementsPanel", "AdsPopup",    "SpecialOffers",
    "SettingsPanel", "UnlockByGemsOffer", "LanguagesPanel",
};

bool HasInternet() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& t, std::string_view text) {
    if (engine::Text* p = t.Get()) p->SetText(text);
}

// The timed offer buttons are built by a later piece of the game; until then their routines
// have nothing to show.
void StartOfferRoutines(std::string_view why) {
    static bool told = false;
    if (!told) {
        told = true;
        engine::Debug::Log(fmt::format("GameUI: no timed offer buttons in this build ({})", why));
    }
}

}  // namespace

std::string_view StateName(State state) {
    const auto i = static_cast<size_t>(state);
    return i < std::size(kStateNames) ? kStateNames[i] : std::string_view{};
}

std::string GameUI::FormatTimeSpan(double seconds) { return game::FormatTimeSpan(seconds); }

void GameUI::Awake() {
    if (!instance) {
        instance = this;
        if (!gameObject()->parent()) gameObject()->DontDestroyOnLoad();
        engine::Services::Refer<BusinessScreen>(*this);
        engine::Services::Refer<WelcomeBackScreen>(*this);
    } else {
        engine::GameObject::Destroy(gameObject());
    }
    Log("GameUI: play-games services are not available on this build");
}

void GameUI::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    engine::Services::ResetIf<BusinessScreen>(this);
    engine::Services::ResetIf<WelcomeBackScreen>(this);
}

void GameUI::OnEnable() {
    _balanceChanged = GameHandler::OnUpdateBalance.Connect([this] { UpdateUI(); });
    _loaded = PersistData::OnloadDataComplete.Connect([this] { UpdateUI(); });
    if (GameHandler* ledger = GameHandler::instance; ledger && ledger->CurrentBalance() >= 35 && HasInternet())
        StartOfferRoutines("activation");
    if (engine::PlayerPrefs::GetInt(Prefs::enableAds.key, Prefs::enableAds.absent) == 1) canShowAds = true;
}

void GameUI::OnDisable() {
    _balanceChanged.Disconnect();
    _loaded.Disconnect();
}

void GameUI::Start() {
    UpdateUI();
    StartCoroutine(CalculatePerSecond(), "CalculatePerSecond");
}

void GameUI::FixedUpdate() {
    // The profit-boost countdown joins here when the boost exists.
}

void GameUI::Update() {
    // The tap effect follows every release of the pointer. It runs once a frame rather than
    // each fixed step, so that no release is missed in a frame without a fixed step.
    if (!engine::Input::GetMouseButtonUp(0) || !tapEffect) return;
    engine::GameObject* panels = DialogPanels.Get();
    if (!panels) return;
    engine::GameObject* effect = tapEffect(panels->parent());
    if (!effect) return;
    effect->SetParent(panels);
    engine::Vec2 at = engine::Input::mousePosition();
    if (engine::Camera* cam = engine::Camera::main()) at = cam->ScreenToWorldPoint(at);
    effect->transform.SetPosition(at);
}

void GameUI::UpdateUI() {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger) return;
    SetText(CurrentBalanceText, MoneyFormat::Default(ledger->CurrentBalance()));
    SetText(GemsText, fmt::format("{}", ledger->TotalGems()));
}

// ---- dialogs ------------------------------------------------------------------------

void GameUI::ShowDialog() {
    engine::GameObject* panels = DialogPanels.Get();
    if (!panels) return;
    for (size_t i = 0; i < panels->childCount(); ++i) panels->GetChild(i)->SetActive(false);
    engine::GameObject* overlay = panels->Find("OverlayImage");
    const std::string_view name = StateName(CurrentState);
    for (size_t i = 0; i < panels->childCount(); ++i) {
        engine::GameObject* child = panels->GetChild(i);
        if (child->name() != name) continue;
        child->SetActive(true);
        if (overlay) overlay->SetActive(true);
        if (auto* anim = child->GetComponent<engine::Animation>()) anim->CrossFade("GeneralOpen");
        SoundCues::Play(SoundCue::Notification);
    }
}

void GameUI::DialogClose() {
    CurrentState = State::Main;
    ShowDialog();
    if (HasInternet()) StartOfferRoutines("dialog closed");
    ButtonClicked();
    ShowNormalAds();
}

void GameUI::ShowNormalAds() {
    if (!canShowAds || !RemoteValues::Instance().isDealayCompleteForNormalAds()) return;
    Log("GameUI: interstitials are not available on this build");
}

void GameUI::ButtonClicked() { SoundCues::Play(SoundCue::ClickFX); }

void GameUI::Log(std::string_view temp) { engine::Debug::Log(temp); }

void GameUI::ManagerButtonClick() {
    ButtonClicked();
    CurrentState = State::ManagerPanel;
    ShowDialog();
}

void GameUI::SetManagerForView() {
    ButtonClicked();
    CurrentState = State::ManagerPanel;
}

void GameUI::ManagerSelectionClicked(int, int) {
    ButtonClicked();
    ShowDialog();
}

void GameUI::UpgradeButtonClick() {
    ButtonClicked();
    CurrentState = State::UpgradePanel;
    ShowDialog();
}

void GameUI::TravelButtonClick() {
    ButtonClicked();
    CurrentState = State::TravelPanel;
    ShowDialog();
}

void GameUI::Travel(float val) {
    ButtonClicked();
    if (engine::ScrollView* s = _scrollRectTween.Get()) s->ScrollTo(val, 1.0f);
}

void GameUI::MenuButtonClicked() {
    ButtonClicked();
    CurrentState = State::MenuPopup;
    ShowDialog();
}

void GameUI::SettingsButtonClicked() {
    CurrentState = State::SettingsPanel;
    ButtonClicked();
    ShowDialog();
}

void GameUI::AchievementButtonClick() {
    CustomAnalytics::LogDesignEvent("AchievementDialogOpend");
    ButtonClicked();
    CurrentState = State::AchievementsPanel;
    ShowDialog();
}

void GameUI::InAppButtonClicked() {
    CustomAnalytics::LogDesignEvent("StoreOpend");
    ButtonClicked();
    CurrentState = State::PurchasingPanel;
    ShowDialog();
}

void GameUI::ShowLanguagesPanel() {
    ButtonClicked();
    CurrentState = State::LanguagesPanel;
    ShowDialog();
}

void GameUI::SetLanguageState() {
    CurrentState = State::LanguagesPanel;
    ShowDialog();
}

void GameUI::AchievementButtonClicked() {
    ButtonClicked();
    Log("GameUI: the leaderboard is not available on this build");
}

// ---- achievements alert ---------------------------------------------------------------

void GameUI::AchievementUnlocked() {
    engine::GameObject* dot = _achievementDot.Get();
    if (dot && !dot->activeSelf()) {
        dot->SetActive(true);
        SetActive(_alertOnMenu, true);
        SetActive(_notificationBar, true);
        if (engine::GameObject* bar = _notificationBar.Get()) {
            if (auto* anim = bar->GetComponent<engine::Animation>()) anim->Play();
        }
    }
    SoundCues::Play(SoundCue::Alert);
}

void GameUI::AchievementCollected() {
    SetActive(_achievementDot, false);
    SetActive(_alertOnMenu, false);
}

// ---- income ---------------------------------------------------------------------------

double GameUI::ComputeIncome(bool& anyManaged) const {
    int n = 0;
    float cycles = 0.0f;
    double perCycle = 0.0;
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->BusinessesHandlers) {
            BusinessHandler* b = ref.Get();
            if (!b || b->BusinessInfo->BusinessCount <= 0 || !b->Manager()->ManagerUnlocked) continue;
            ++n;
            cycles += b->BusinessInfo->TimerInSeconds;
            perCycle += b->TotalEarningForThisBusiness();
        }
    }
    anyManaged = n > 0;
    if (n > 0) {
        const float meanCycle = cycles / static_cast<float>(n);
        return perCycle / static_cast<double>(meanCycle) + amountCollected;
    }
    return amountCollected > 0.0 ? amountCollected : 0.0;
}

engine::Routine GameUI::CalculatePerSecond() {
    co_await engine::Wait(1.0f);
    bool anyManaged = false;
    const double value = ComputeIncome(anyManaged);
    if (anyManaged) amountPerSecond = value;
    SetText(BalancePerSecondText, MoneyFormat::Default(value) + "/Sec");
    SetActive(profitImage, false);  // no profit boost runs in this build
    StartCoroutine(CalculatePerSecond(), "CalculatePerSecond");
    // The profit-earned achievement checks join here with the achievement rows.
    amountCollected = 0.0;
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->BusinessesHandlers) {
            BusinessHandler* b = ref.Get();
            if (b && b->BusinessInfo->BusinessCount == 0) {
                _nextBusiness = b;
                break;
            }
        }
    }
}

// ---- unlock offer ---------------------------------------------------------------------

void GameUI::UnlockBusinessOnGems(int id, BusinessHandler* businesToUnlock) {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger || !businesToUnlock) return;
    _businessToUnlock = businesToUnlock;
    CurrentState = State::UnlockByGemsOffer;
    currentCash = ledger->CurrentBalance();
    if (id != previousId) {
        previousId = id;
        gemsAmount = id * 50 + ledger->TotalGems() / 2;
    }
    SetText(_unlockDialogText, fmt::format("{} {} & {} GEMS",
                                           LocalisedOr(GameConstants::POPUP_NotEnoughCash,
                                                       "Not enough cash? Open it now for"),
                                           MoneyFormat::Default(ledger->CurrentBalance()), gemsAmount));
    const bool short_ = ledger->TotalGems() < gemsAmount;
    SetActive(_BuyGemsButtonOnDialog, short_);
    SetActive(_UnlockButtonOnDialog, !short_);
    SetActive(_unlockByGemsAndCashDialog, true);
}

void GameUI::UnlockButtonOnDialogPressed() {
    SetActive(_unlockByGemsAndCashDialog, false);
    if (CurrentState != State::UnlockByGemsOffer) return;
    GameHandler* ledger = GameHandler::instance;
    BusinessHandler* business = _businessToUnlock.Get();
    if (!ledger || !business) return;
    if (ledger->TotalGems() < gemsAmount) {
        // The gems were spent while the offer was open: offer more gems instead of a debt.
        SetActive(purchasingPanel, true);
        return;
    }
    ledger->SetTotalGems(ledger->TotalGems() - gemsAmount);
    // The player pays the cash shown when the offer opened, but never more than there is.
    ledger->SetBalance(std::max(0.0, ledger->CurrentBalance() - currentCash));
    BusinessModel& b = *business->BusinessInfo;
    if (b.BusinessCount == 0) {
        CustomAnalytics::LogDesignEvent("Business_" + b.Name.value_or("") + "_Unlocked");
        SoundCues::Play(SoundCue::Unlock);
        b.BusinessCount = 1;
    }
    for (const auto& c : business->gameObject()->components()) {
        if (auto* panel = dynamic_cast<BusinessPanel*>(c.get())) panel->RefreshAfterUnlock();
    }
    business->StartTimer();
    ResetTimerToShowOffer();
}

void GameUI::BuyGemsButtonOnDialogPressed() {
    SetActive(_unlockByGemsAndCashDialog, false);
    SetActive(purchasingPanel, true);
}

void GameUI::ResetTimerToShowOffer() {
    delayToShowOffer = engine::Random::Range(defaultDelayInOffer, 5.0f * defaultDelayInOffer);
}

// ---- milestones ----------------------------------------------------------------------

void GameUI::ShowMileStoneDialog() { SetActive(_mileStoneDialog, true); }

void GameUI::SpawnConfetti() {
    if (!_confettiParticle) return;
    // Under the scene's root, after everything else, so that it falls over the dialog it celebrates.
    engine::GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    _confettiParticle(top);
}

// ---- welcome back ---------------------------------------------------------------------

void GameUI::WelcomeBack(double diffInSeconds, double idleAmount) {
    SetText(OfflineTimetext, FormatTimeSpan(diffInSeconds));
    tempOfflineEarningValue = idleAmount;
    SetText(OfflineEarningText, MoneyFormat::Default(idleAmount));
    CurrentState = State::WelcomeBackPanel;
    StopCoroutine("CoverCross");
    StartCoroutine(CoverCross(), "CoverCross");
    ShowDialog();
}

engine::Routine GameUI::CoverCross() {
    SetActive(CrossCoverImage, true);
    co_await engine::Wait(5.0f);
    SetActive(CrossCoverImage, false);
}

void GameUI::DoubleRewardWelcomeDialogue() {
    ButtonClicked();
    Log("GameUI: rewarded videos are not available on this build; the earnings are not doubled");
}

void GameUI::GiveReward() {
    SetText(OfflineEarningText, MoneyFormat::Default(2.0 * tempOfflineEarningValue));
    if (GameHandler* ledger = GameHandler::instance) ledger->AddToBalance(tempOfflineEarningValue);
    if (engine::Button* b = DoubleRewrdWelcomButton.Get()) b->SetInteractable(false);
    SetActive(CrossCoverImage, false);
}

}  // namespace game
