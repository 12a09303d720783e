#include "game/screen/GameUI.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/widgets/Animation.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/TimeSpanText.h"
#include "game/effects/FadeIn.h"
#include "game/effects/TickUpText.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/TextKey.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/UnlockOfferDialog.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/RemoteValues.h"

namespace game {

namespace {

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

std::string GameUI::FormatTimeSpan(double seconds) {
    return game::FormatTimeSpan(seconds);
}

void GameUI::Awake() {
    if (!instance) {
        engine::Services::Refer(*this);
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
    engine::Services::ResetIf(this);
    engine::Services::ResetIf<BusinessScreen>(this);
    engine::Services::ResetIf<WelcomeBackScreen>(this);
}

void GameUI::OnEnable() {
    _balanceChanged = GameHandler::OnUpdateBalance.Connect([this] { UpdateUI(); });
    _loaded = PersistData::OnloadDataComplete.Connect([this] {
        UpdateUI();
        AchievementUI::CheckAll();
    });
    if (GameHandler* ledger = GameHandler::instance;
        ledger && ledger->CurrentBalance() >= 35 && HasInternet())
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
    if (engine::Input::BackKeyDown()) BackKeyPressed();
    // The tap effect follows every release of the pointer. It runs once a frame rather than
    // each fixed step, so that no release is missed in a frame without a fixed step.
    if (!engine::Input::GetMouseButtonUp(0) || !tapEffect) return;
    engine::GameObject* panels = DialogPanels.Get();
    if (!panels) return;
    engine::GameObject* effect = tapEffect(panels->parent());
    if (!effect) return;
    effect->SetParent(panels);
    // The front-end hands the pointer over in design pixels, the world's units: mapping it
    // through the camera again would put the effect off the tap in any window but a 1:1 one.
    effect->transform.SetPosition(engine::Input::mousePosition());
}

void GameUI::UpdateUI() {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger) return;
    if (engine::Text* balance = CurrentBalanceText.Get()) {
        auto* tick = balance->gameObject()->GetComponent<TickUpText>();
        if (!tick) tick = balance->gameObject()->AddComponent<TickUpText>();
        tick->Show(ledger->CurrentBalance());
    }
    SetText(GemsText, fmt::format("{}", ledger->TotalGems()));
}

// ---- dialogs ------------------------------------------------------------------------

void GameUI::ShowDialog() {
    engine::GameObject* panels = DialogPanels.Get();
    if (!panels) return;
    for (size_t i = 0; i < panels->childCount(); ++i) {
        engine::GameObject* child = panels->GetChild(i);
        if (!child->IsDestroyRequested()) child->SetActive(false);
    }
    engine::GameObject* overlay = panels->Find("OverlayImage");
    if (CurrentState == State::Main) return;
    DialogPanel* dialog = DialogFor(CurrentState);
    // A dialog shown by its own code is not opened by the state.
    if (dialog && (!dialog->OpenedByState() || dialog->IsDestroyRequested())) dialog = nullptr;
    // A registered dialog opens; a panel that the scene named after the state without a
    // controller of its own opens by its name.
    const std::string_view name = StateName(CurrentState);
    bool opened = false;
    for (size_t i = 0; i < panels->childCount(); ++i) {
        engine::GameObject* child = panels->GetChild(i);
        const bool match = dialog ? child == dialog->gameObject() : child->name() == name;
        if (!match || child->IsDestroyRequested()) continue;
        child->SetActive(true);
        opened = true;
        if (overlay) {
            if (!overlay->GetComponent<FadeIn>()) overlay->AddComponent<FadeIn>();
            overlay->SetActive(true);
        }
        if (auto* anim = child->GetComponent<engine::Animation>()) anim->CrossFade("GeneralOpen");
        SoundCues::Play(SoundCue::Notification);
    }
    if (dialog && opened) dialog->Opened();
    if (!opened) Log(fmt::format("GameUI: no dialog for the state {}", name));
}

bool GameUI::RegisterDialog(State state, DialogPanel* dialog) {
    const auto i = static_cast<size_t>(state);
    if (!dialog || state == State::Main || i >= _dialogs.size()) return false;
    DialogPanel* current = _dialogs[i].Get();
    if (current && current != dialog && !current->IsDestroyRequested()) {
        engine::Debug::LogWarning(
            fmt::format("GameUI: the state {} has a dialog already; {} is not registered", StateName(state),
                        dialog->gameObject()->name()));
        return false;
    }
    _dialogs[i] = dialog;
    dialog->host = this;
    return true;
}

DialogPanel* GameUI::DialogFor(State state) const {
    const auto i = static_cast<size_t>(state);
    return i < _dialogs.size() ? _dialogs[i].Get() : nullptr;
}

void GameUI::DialogGone(DialogPanel* dialog) {
    if (IsDestroyRequested() || instance != this) return;  // the whole screen goes
    if (CurrentState == State::Main || DialogFor(CurrentState) != dialog) return;
    Log(fmt::format("GameUI: the open dialog {} went away; the dialogs close", StateName(CurrentState)));
    CurrentState = State::Main;
    ShowDialog();
}

void GameUI::ApplyDialogTexts() {
    // Every keyed text of the scene: the dialogs', the bars', the business panels'.
    const engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    TextKey::ApplyAll(root);
}

void GameUI::BackKeyPressed() {
    // Directly shown dialogs lie over the panels: the last built is on top.
    for (const engine::Ref<engine::GameObject>* top : {&_congratulationDialog, &_mileStoneDialog}) {
        if (engine::GameObject* o = top->Get(); o && o->activeSelf()) {
            o->SetActive(false);
            ButtonClicked();
            return;
        }
    }
    if (auto* offer = Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer);
        offer && offer->gameObject()->activeSelf()) {
        offer->Close();
        ButtonClicked();
        return;
    }
    if (CurrentState == State::Main) return;
    if (DialogPanel* open = DialogFor(CurrentState); open && !open->CanClose()) return;
    DialogClose();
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

void GameUI::ButtonClicked() {
    SoundCues::Play(SoundCue::ClickFX);
}

void GameUI::Log(std::string_view temp) {
    engine::Debug::Log(temp);
}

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
    SetText(BalancePerSecondText,
            LocalisedText(GameConstants::MAIN_PERSECOND, {MoneyFormat::Default(value)}));
    SetActive(profitImage, false);  // no profit boost runs in this build
    StartCoroutine(CalculatePerSecond(), "CalculatePerSecond");
    AchievementUI::RunChecks(AchievmentType::ProfitEarned);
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
    if (!GameHandler::instance || !businesToUnlock) return;
    _businessToUnlock = businesToUnlock;
    CurrentState = State::UnlockByGemsOffer;
    if (auto* offer = Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer)) offer->Offer(id);
}

void GameUI::UnlockButtonOnDialogPressed() {
    if (auto* offer = Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer))
        offer->UnlockButtonOnDialogPressed();
}

void GameUI::BuyGemsButtonOnDialogPressed() {
    if (auto* offer = Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer))
        offer->BuyGemsButtonOnDialogPressed();
}

void GameUI::ResetTimerToShowOffer() {
    delayToShowOffer = engine::Random::Range(defaultDelayInOffer, 5.0f * defaultDelayInOffer);
}

// ---- milestones ----------------------------------------------------------------------

void GameUI::ShowMileStoneDialog() {
    SetActive(_mileStoneDialog, true);
}

void GameUI::SpawnConfetti() {
    if (!_confettiParticle) return;
    // Under the scene's root, after everything else, so that it falls over the dialog it celebrates.
    engine::GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    _confettiParticle(top);
}

// ---- welcome back ---------------------------------------------------------------------

void GameUI::WelcomeBack(double diffInSeconds, double idleAmount) {
    auto* dialog = Dialog<WelcomeBackDialog>(State::WelcomeBackPanel);
    if (dialog) dialog->Fill(diffInSeconds, idleAmount);
    CurrentState = State::WelcomeBackPanel;
    ShowDialog();
}

void GameUI::DoubleRewardWelcomeDialogue() {
    if (auto* dialog = Dialog<WelcomeBackDialog>(State::WelcomeBackPanel))
        dialog->DoubleRewardWelcomeDialogue();
}

void GameUI::GiveReward() {
    if (auto* dialog = Dialog<WelcomeBackDialog>(State::WelcomeBackPanel)) dialog->GiveReward();
}

}  // namespace game
