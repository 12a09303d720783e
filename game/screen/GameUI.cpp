/*
 * Runs the main screen: its dialogs, balance texts, achievement alert, income figure and reward
 * fly-ins. Dialogs are opened either for a state or on top of what is there, and both kinds are
 * kept in `_open` from bottom to top. SyncOpen brings that stack, `currentState`, the dimming
 * overlay and the input capture into agreement, so code that opens or closes a dialog ends by
 * calling it. The scene's objects come in through Wire, and a part that is not set is mostly
 * passed over. Timed offers, the unlock offer and the welcome back are handed on to their own
 * classes.
 */
#include "game/screen/GameUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/EventSystem.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/TimeSpanText.h"
#include "game/effects/FadeIn.h"
#include "game/effects/TickUpText.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/TimedOffers.h"
#include "game/screen/UnlockOfferDialog.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/AdsUtility.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/GoogleGameCenter.h"
#include "game/services/RemoteValues.h"
#include "platform/DeviceHelper.h"
#include "platform/InternetAccess.h"

namespace game {

engine::OwnedEvent<GameUI> GameUI::OnBackOnMainScreen;

namespace {

bool HasInternet() {
    return platform::InternetAccess::Reachability() != platform::NetworkReachability::NotReachable;
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& t, std::string_view text) {
    if (engine::Text* p = t.Get()) p->SetText(text);
}

}  // namespace

std::string GameUI::FormatTimeSpan(double seconds) {
    return game::FormatTimeSpan(seconds);
}

void GameUI::Awake() {
    // The first screen registers itself under its own type and under each interface that other
    // code looks it up by; a later one destroys its object instead. A new interface needs a line
    // here and its counterpart in OnDestroy.
    if (!instance) {
        engine::Services::Refer(*this);
        if (!gameObject()->parent()) gameObject()->DontDestroyOnLoad();
        engine::Services::Refer<BusinessScreen>(*this);
        engine::Services::Refer<WelcomeBackScreen>(*this);
        engine::Services::Refer<OpenStack>(*this);
        engine::Services::Refer<RewardScreen>(*this);
        engine::Services::Refer<AdRewardScreen>(*this);
        engine::Services::Refer<LanguagesPrompt>(*this);
        engine::Services::Refer<LanguageHost>(*this);
        GoogleGameCenter::Activate();
    } else {
        engine::GameObject::Destroy(gameObject());
    }
}

void GameUI::OnDestroy() {
    // A duplicate destroyed by Awake comes through here too, and must not withdraw the
    // registrations of the screen that stays.
    if (instance != this) return;
    engine::Services::ResetIf(this);
    engine::Services::ResetIf<BusinessScreen>(this);
    engine::Services::ResetIf<WelcomeBackScreen>(this);
    engine::Services::ResetIf<OpenStack>(this);
    engine::Services::ResetIf<RewardScreen>(this);
    engine::Services::ResetIf<AdRewardScreen>(this);
    engine::Services::ResetIf<LanguagesPrompt>(this);
    engine::Services::ResetIf<LanguageHost>(this);
    // Released only when this screen's top dialog holds it, so a capture held by something else is
    // left alone.
    if (engine::GameObject* top = _open.empty() ? nullptr : _open.back().object.Get();
        top && engine::EventSystem::CaptureLayer() == top)
        engine::EventSystem::ReleaseCapture();
}

void GameUI::OnEnable() {
    // The connections call into this object, so they are kept in members and cut in OnDisable.
    _balanceChanged = GameHandler::OnUpdateBalance.Connect([this] { UpdateUI(); });
    _loaded = PersistData::OnloadDataComplete.Connect([this] {
        UpdateUI();
        AchievementUI::CheckAll();
    });
    if (TimedOffers* offers = Offers()) offers->MainScreenActivated();
    // Can only switch adverts on: any stored value but 1 leaves the flag as it was.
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
    // The tap effect runs in Update (see there); the boost counts down here.
    if (TimedOffers* offers = Offers()) offers->BoostCountdown(engine::Time::FixedDeltaTime());
}

void GameUI::Update() {
    // The one reader of the back key: whoever takes it first takes it alone.
    if (engine::Input::TakeKeyDown(engine::KeyCode::Escape)) BackKeyPressed();
    // Something that hid itself leaves the stack, and the capture moves to what lies under it.
    if (!_open.empty()) SyncOpen();
    // The tap effect follows every release of the pointer. It runs once a frame rather than
    // each fixed step, so that no release is missed in a frame without a fixed step.
    if (!engine::Input::GetMouseButtonUp(0) || !_parts.tapEffect) return;
    engine::GameObject* panels = _parts.DialogPanels.Get();
    if (!panels) return;
    // The effect is created beside the panels and then moved in among them, so while it lives the
    // next ShowDialog hides it along with the panels.
    engine::GameObject* effect = _parts.tapEffect(panels->parent());
    if (!effect) return;
    effect->SetParent(panels);
    // The front-end hands the pointer over in design pixels, the world's units: mapping it
    // through the camera again would put the effect off the tap in any window but a 1:1 one.
    effect->transform.SetPosition(engine::Input::mousePosition());
}

void GameUI::UpdateUI() {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger) return;
    if (engine::Text* balance = _parts.CurrentBalanceText.Get()) {
        // The balance is written through a TickUpText, added to the text's object the first time
        // it is needed; the gems are written directly.
        auto* tick = balance->gameObject()->GetComponent<TickUpText>();
        if (!tick) tick = balance->gameObject()->AddComponent<TickUpText>();
        tick->Show(ledger->CurrentBalance());
    }
    SetText(_parts.GemsText, fmt::format("{}", ledger->TotalGems()));
}

void GameUI::Wire(const Parts& parts) {
    _parts = parts;
}

// ---- dialogs ------------------------------------------------------------------------

void GameUI::ShowState(State state) {
    currentState = state;
    ShowDialog();
}

// Hides everything under DialogPanels, then opens what belongs to the current state; for Main it
// stops at the hiding. Panels hidden here leave the stack in the closing SyncOpen, because they
// are no longer active. Dialogs that live outside DialogPanels stay open.
void GameUI::ShowDialog() {
    engine::GameObject* panels = _parts.DialogPanels.Get();
    if (!panels) return;
    // The state's dialog replaces every panel: those the state opened and those opened on top.
    for (size_t i = 0; i < panels->childCount(); ++i) {
        engine::GameObject* child = panels->GetChild(i);
        if (!child->IsDestroyRequested()) child->SetActive(false);
    }
    if (currentState != State::Main) {
        DialogPanel* dialog = DialogFor(currentState);
        // A dialog shown by its own code is not opened by the state.
        if (dialog && (!dialog->OpenedByState() || dialog->IsDestroyRequested())) dialog = nullptr;
        // A registered dialog opens; a panel that the scene named after the state without a
        // controller of its own opens by its name.
        const std::string_view name = StateName(currentState);
        std::vector<engine::GameObject*> matches;
        for (size_t i = 0; i < panels->childCount(); ++i) {
            engine::GameObject* child = panels->GetChild(i);
            const bool match = dialog ? child == dialog->gameObject() : child->name() == name;
            if (match && !child->IsDestroyRequested()) matches.push_back(child);
        }
        // Opening moves a panel to the top of its siblings, so they are found first.
        for (engine::GameObject* child : matches) OpenPanel(child, dialog);
        if (matches.empty()) Log(fmt::format("GameUI: no dialog for the state {}", name));
    }
    SyncOpen();
}

// Opened comes last because it works on a panel that is already active: the achievement rows move
// themselves as they are activated, and their dialog's Opened then puts them in order.
void GameUI::OpenPanel(engine::GameObject* panel, DialogPanel* dialog) {
    panel->SetActive(true);
    Push(panel, true);
    if (auto* anim = panel->GetComponent<engine::Animation>()) anim->CrossFade("GeneralOpen");
    SoundCues::Play(SoundCue::Notification);
    if (dialog) dialog->Opened();
}

// Opens a state's panel and leaves the others open under it. The panel is looked for as the
// registered dialog, then by the state's name under DialogPanels, and for the store at last as its
// own part. `currentState` changes only once a panel is found, so a failed call leaves the screen
// as it was.
void GameUI::OpenStateOnTop(State state) {
    engine::GameObject* panels = _parts.DialogPanels.Get();
    DialogPanel* dialog = DialogFor(state);
    engine::GameObject* panel = dialog && dialog->OpenedByState() ? dialog->gameObject() : nullptr;
    if (!panel && panels) panel = panels->Find(StateName(state));
    if (!panel && state == State::PurchasingPanel) panel = _parts.purchasingPanel.Get();
    if (!panel || panel->IsDestroyRequested() || state == State::Main) {
        Log(fmt::format("GameUI: no dialog for the state {}", StateName(state)));
        return;
    }
    currentState = state;
    OpenPanel(panel, dialog);
    SyncOpen();
}

void GameUI::OpenOnTop(engine::GameObject* dialog, engine::GameObject* hole) {
    if (!dialog || dialog->IsDestroyRequested()) return;
    dialog->SetActive(true);
    // Not marked as opened by a state, so SyncOpen neither takes a state from it nor moves the
    // overlay under it. The hole is kept for the input capture.
    Push(dialog, false, hole);
    SyncOpen();
}

void GameUI::Push(engine::GameObject* object, bool byState, engine::GameObject* hole) {
    // A dialog opened again loses its old entry first, so it is on the stack once, at its new
    // place.
    std::erase_if(_open, [object](const Opened& o) { return o.object.Get() == object; });
    engine::GameObject* panels = _parts.DialogPanels.Get();
    const bool underDialogPanels = panels && object->parent() == panels;
    if (underDialogPanels) {
        // Above the panels it was opened over, under the dialogs shown over everything.
        object->SetAsLastSibling();
        // Goes in before the first dialog that lives outside the panels. With A under the panels
        // and X outside them, opening B under the panels turns A, X into A, B, X, so X keeps the
        // input.
        auto at = std::find_if(_open.begin(), _open.end(), [panels](const Opened& o) {
            const engine::GameObject* g = o.object.Get();
            return g && g->parent() != panels;
        });
        _open.insert(at, Opened{object, byState, hole});
        return;
    }
    _open.push_back(Opened{object, byState, hole});
}

// Closes one dialog and leaves the rest. An object that is not on the stack is still hidden.
void GameUI::CloseOpen(engine::GameObject* dialog) {
    if (!dialog) return;
    // Reported here because the entry has already left the stack, so the SyncOpen below cannot
    // find it and report it.
    if (std::erase_if(_open, [dialog](const Opened& o) { return o.object.Get() == dialog; }) > 0)
        Dropped(dialog);
    if (!dialog->IsDestroyRequested()) dialog->SetActive(false);
    SyncOpen();
}

void GameUI::CloseTop() {
    engine::GameObject* top = TopOpen();
    if (!top) return;
    // TopOpen has just cleared out dead and hidden entries, so this counts live panels and `_open`
    // has a last one. With settings and languages both open for a state the count is 2, and only
    // the upper one closes.
    const auto panels = std::count_if(_open.begin(), _open.end(), [](const Opened& o) { return o.byState; });
    // The last dialog of the state closes as the main screen closes its dialogs; anything
    // else goes alone and leaves what lies under it open.
    if (_open.back().byState && panels == 1) {
        // DialogClose plays the click by itself and may show an advert; the other way out plays
        // the click here and shows none.
        DialogClose();
        return;
    }
    CloseOpen(top);
    ButtonClicked();
}

void GameUI::Dropped(const engine::GameObject* object) {
    // The unlock offer's state lasts as long as the offer is open.
    const DialogPanel* offer = DialogFor(State::UnlockByGemsOffer);
    if (currentState == State::UnlockByGemsOffer && offer && offer->gameObject() == object)
        currentState = State::Main;
}

// May run every frame while something is open, so repeating it must change nothing. The order
// matters: dead entries go first, because the state, the overlay and the capture are all worked
// out from what is left.
void GameUI::SyncOpen() {
    std::erase_if(_open, [this](const Opened& o) {
        const engine::GameObject* g = o.object.Get();
        const bool gone = !g || g->IsDestroyRequested() || !g->activeSelf();
        // An object already gone has nothing to compare and is just erased. Dropped must not
        // change `_open`, as this erase is still walking it.
        if (gone && g) Dropped(g);
        return gone;
    });
    // The state is that of the topmost panel it opened.
    for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
        if (!it->byState) continue;
        // A panel that matches no state leaves `currentState` alone. So does a stack without
        // panels opened by a state, which lets the unlock offer keep its state while it shows
        // itself.
        if (const State s = StateOf(it->object.Get()); s != State::Main) currentState = s;
        break;
    }

    engine::GameObject* panels = _parts.DialogPanels.Get();
    engine::GameObject* overlay = _parts.overLayImage.Get();
    if (!overlay && panels) overlay = panels->Find("OverlayImage");
    // Dialogs opened on top bring their own dim; the overlay dims what lies under the top
    // panel of the state.
    engine::GameObject* topPanel = nullptr;
    // Looks for the highest panel opened by a state that sits directly under DialogPanels, since
    // the overlay is placed by that panel's sibling index.
    for (auto it = _open.rbegin(); it != _open.rend() && !topPanel; ++it)
        if (engine::GameObject* g = it->object.Get(); it->byState && g && panels && g->parent() == panels)
            topPanel = g;
    if (overlay && !overlay->IsDestroyRequested()) {
        if (topPanel) {
            // Right under the top panel: everything beneath it is dimmed, itself not.
            if (!overlay->GetComponent<FadeIn>()) overlay->AddComponent<FadeIn>();
            const int at = topPanel->GetSiblingIndex();
            if (overlay->GetSiblingIndex() != at - 1)
                overlay->SetSiblingIndex(overlay->GetSiblingIndex() < at ? at - 1 : at);
            if (!overlay->activeSelf()) overlay->SetActive(true);
        } else if (overlay->activeSelf()) {
            overlay->SetActive(false);
        }
    }
    // Input follows the top of the whole stack, which may be a dialog shown on top and not the
    // panel that gave the state.
    engine::GameObject* top = _open.empty() ? nullptr : _open.back().object.Get();
    if (top) {
        engine::EventSystem::Capture(top, _open.back().hole.Get());
    } else {
        engine::EventSystem::ReleaseCapture();
    }
}

// Main stands for no match, so the search starts at 1. Where a dialog is registered its object
// decides; the name is compared only for a state without one.
State GameUI::StateOf(const engine::GameObject* panel) const {
    if (!panel) return State::Main;
    for (size_t i = 1; i < kStateCount; ++i) {
        const auto s = static_cast<State>(i);
        DialogPanel* d = DialogFor(s);
        if (d ? d->gameObject() == panel : panel->name() == StateName(s)) return s;
    }
    return State::Main;
}

engine::GameObject* GameUI::TopOpen() {
    // Synced first, because a dialog may have hidden itself since the last frame.
    SyncOpen();
    return _open.empty() ? nullptr : _open.back().object.Get();
}

size_t GameUI::OpenCount() {
    SyncOpen();
    return _open.size();
}

// Gives a state its dialog; Main, a null dialog and a value out of range are refused.
bool GameUI::RegisterDialog(State state, DialogPanel* dialog) {
    const auto i = static_cast<size_t>(state);
    if (!dialog || state == State::Main || i >= _dialogs.size()) return false;
    DialogPanel* current = _dialogs[i].Get();
    // The same dialog may register again, and one that is being destroyed may be replaced; a
    // different live one keeps its place.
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

// Called from a dialog's OnDestroy. If the dialog belongs to the current state, the screen returns
// to Main and all panels close; otherwise only its entry goes and the rest stay open.
void GameUI::DialogGone(DialogPanel* dialog) {
    if (IsDestroyRequested() || instance != this) return;  // the whole screen goes
    std::erase_if(_open, [dialog](const Opened& o) { return o.object.Get() == dialog->gameObject(); });
    if (currentState == State::Main || DialogFor(currentState) != dialog) {
        SyncOpen();
        return;
    }
    Log(fmt::format("GameUI: the open dialog {} went away; the dialogs close", StateName(currentState)));
    currentState = State::Main;
    ShowDialog();
}

void GameUI::BackKeyPressed() {
    engine::GameObject* top = TopOpen();
    if (!top) {
        BackOnMainScreen();
        return;
    }
    // A dialog that refuses to close still uses up the key, so the press does not reach the
    // dialogs under it or the main screen.
    if (auto* dialog = top->GetComponent<DialogPanel>(); dialog && !dialog->CanClose()) return;
    CloseTop();
}

void GameUI::BackOnMainScreen() {
    Log("GameUI: the back key on the main screen");
    OnBackOnMainScreen.Invoke();
}

// Closes first and asks for the advert afterwards. CloseDialogsWithoutAd is the way out for
// callers that want no advert.
void GameUI::DialogClose() {
    CloseDialogsWithoutAd();
    ShowNormalAds();
}

// Null when the screen's object carries no TimedOffers, so callers test the result.
TimedOffers* GameUI::Offers() const {
    return gameObject()->GetComponent<TimedOffers>();
}

void GameUI::ShowNormalAds() {
    if (!canShowAds || !RemoteValues::Instance().isDealayCompleteForNormalAds()) return;
    AdsUtility::showAd(AdsUtility::kDialogClosePlacement);
}

void GameUI::ButtonClicked() {
    SoundCues::Play(SoundCue::ClickFX);
}

void GameUI::Log(std::string_view temp) {
    engine::Debug::Log(temp);
}

void GameUI::ManagerButtonClick() {
    ButtonClicked();
    currentState = State::ManagerPanel;
    ShowDialog();
}

// Sets the state without opening anything; ManagerSelectionClicked then opens whatever state is
// set, so this has to come first.
void GameUI::SetManagerForView() {
    ButtonClicked();
    currentState = State::ManagerPanel;
}

void GameUI::ManagerSelectionClicked(int, int) {
    ButtonClicked();
    ShowDialog();
}

void GameUI::UpgradeButtonClick() {
    ButtonClicked();
    currentState = State::UpgradePanel;
    ShowDialog();
}

void GameUI::TravelButtonClick() {
    ButtonClicked();
    currentState = State::TravelPanel;
    ShowDialog();
}

void GameUI::Travel(float val) {
    ButtonClicked();
    if (engine::ScrollView* s = _parts._scrollRectTween.Get()) s->ScrollTo(val, 1.0f);
}

void GameUI::MenuButtonClicked() {
    ButtonClicked();
    currentState = State::MenuPopup;
    ShowDialog();
}

void GameUI::SettingsButtonClicked() {
    currentState = State::SettingsPanel;
    ButtonClicked();
    ShowDialog();
}

void GameUI::AchievementButtonClick() {
    CustomAnalytics::LogDesignEvent("AchievementDialogOpend");
    ButtonClicked();
    currentState = State::AchievementsPanel;
    ShowDialog();
}

void GameUI::InAppButtonClicked() {
    CustomAnalytics::LogDesignEvent("StoreOpend");
    ButtonClicked();
    currentState = State::PurchasingPanel;
    ShowDialog();
}

void GameUI::ShowLanguagesPanel() {
    ButtonClicked();
    currentState = State::LanguagesPanel;
    ShowDialog();
}

void GameUI::SetLanguageState() {
    engine::PlayerPrefs::SetInt(Prefs::languageDialogShowed.key, 1);
    // Over what is open (a welcome back at the same start keeps its offer), else as its state.
    if (OpenCount() > 0) {
        OpenStateOnTop(State::LanguagesPanel);
        return;
    }
    currentState = State::LanguagesPanel;
    ShowDialog();
}

void GameUI::CloseLanguagesDialog() {
    DialogPanel* dialog = DialogFor(State::LanguagesPanel);
    engine::GameObject* panel = dialog ? dialog->gameObject() : nullptr;
    const auto panels = std::count_if(_open.begin(), _open.end(), [](const Opened& o) { return o.byState; });
    // The counterpart of SetLanguageState: when the languages were opened over another panel, only
    // they close and that panel, such as a welcome back with its offer, stays. Otherwise the whole
    // screen closes its dialogs.
    if (panel && TopOpen() == panel && panels > 1) {
        CloseOpen(panel);
        return;
    }
    DialogClose();
}

// Leads to the leaderboard, not to the achievements dialog, which AchievementButtonClick opens. A
// signed-in player's income is submitted before the board is shown.
void GameUI::AchievementButtonClicked() {
    ButtonClicked();
    if (GoogleGameCenter::isSignedIn()) {
        Log("Already SignedIn");
        const std::string board = GoogleGameCenter::leaderboard_earnings_per_second();
        GoogleGameCenter::SubmitScore(board, GoogleGameCenter::ScoreOf(amountPerSecond));
        GoogleGameCenter::showLeaderboard(board);
        return;
    }
    Log("Already BeginSigningIn");
    // Signing in does not go on to the leaderboard; the player taps again for it. The callback
    // captures nothing, so it does not depend on this screen still being there when the answer
    // comes.
    GoogleGameCenter::beginSignIn([](bool ok) {
        // A phone shows its own sign-in; the desktop's succeeds at once, so the player is told.
        const std::string text =
            ok ? LocalisedText(GameConstants::LEADERBOARD_DIA_NOWSIGNEDIN, {GoogleGameCenter::PlayerName()})
               : LocalisedText(GameConstants::LEADERBOARD_DIA_SIGNINFAILED);
        if (auto* device = engine::Services::Get<platform::DeviceHelper>()) device->ShowToast(text);
        // Awards unlocked while nobody was signed in reach the service now.
        if (ok) AchievementUI::ReportUnlocked();
    });
}

// ---- achievements alert ---------------------------------------------------------------

void GameUI::AchievementUnlocked() {
    engine::GameObject* dot = _parts._achievementDot.Get();
    // An active dot means that the alert is already up. Three rows unlocked in one pass play the
    // bar's animation once and the alert sound three times.
    if (dot && !dot->activeSelf()) {
        dot->SetActive(true);
        SetActive(_parts._alertOnMenu, true);
        SetActive(_parts._notificationBar, true);
        if (engine::GameObject* bar = _parts._notificationBar.Get()) {
            if (auto* anim = bar->GetComponent<engine::Animation>()) anim->Play();
        }
    }
    SoundCues::Play(SoundCue::Alert);
}

bool GameUI::AchievementDotShown() const {
    const engine::GameObject* dot = _parts._achievementDot.Get();
    return dot && dot->activeSelf();
}

bool GameUI::MenuAlertShown() const {
    const engine::GameObject* alert = _parts._alertOnMenu.Get();
    return alert && alert->activeSelf();
}

void GameUI::AchievementCollected() {
    // A dot that says nothing waits while something does would be false on screen.
    if (AchievementUI::AnyWaiting()) return;
    SetActive(_parts._achievementDot, false);
    SetActive(_parts._alertOnMenu, false);
}

// The quiet form of the alert: dot and menu mark, without the bar or the sound.
void GameUI::ShowAwardsWaiting() {
    SetActive(_parts._achievementDot, true);
    SetActive(_parts._alertOnMenu, true);
}

// ---- income ---------------------------------------------------------------------------

double GameUI::ComputeIncome(bool& anyManaged) const {
    // Divides what the managed businesses earn in one cycle by their mean cycle length, then adds
    // what was collected since the last pass. Cycles of 1 s and 3 s earning 10 and 30 give 40 / 2
    // = 20 per second. A business without stores or without an unlocked manager is left out.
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
    // With no managed business there is no mean to divide by, so the collected amount stands
    // alone, and a negative one shows as 0.
    return amountCollected > 0.0 ? amountCollected : 0.0;
}

// One pass a second, each starting the next. `amountCollected` gathers between passes, so it has
// to be read by ComputeIncome before it is set back to 0 below.
engine::Routine GameUI::CalculatePerSecond() {
    co_await engine::Wait(1.0f);
    bool anyManaged = false;
    const double value = ComputeIncome(anyManaged);
    // Keeps the last figure that had a managed business behind it, which is what the leaderboard
    // is sent; the text shows the fresh value in either case.
    if (anyManaged) amountPerSecond = value;
    SetText(_parts.BalancePerSecondText,
            LocalisedText(GameConstants::MAIN_PERSECOND, {MoneyFormat::Default(value)}));
    if (TimedOffers* offers = Offers()) offers->ShowBoost();
    // The new routine waits a second before it reads anything, so starting it ahead of the steps
    // below does not let it see the old `amountCollected`.
    StartCoroutine(CalculatePerSecond(), "CalculatePerSecond");
    AchievementUI::RunChecks(AchievmentType::ProfitEarned);
    amountCollected = 0.0;
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->BusinessesHandlers) {
            BusinessHandler* b = ref.Get();
            // The first business without stores, in persistence's order, is the one NextBusiness
            // answers with.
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
    // The business and the state are set before the offer is filled, because OfferedBusiness
    // answers only in this state. ShowDialog is not called; the offer is handed its id and takes
    // it from there.
    _businessToUnlock = businesToUnlock;
    currentState = State::UnlockByGemsOffer;
    if (auto* offer = Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer)) offer->Offer(id);
}

// The reference may outlast the offer, so the state decides whether it still counts.
BusinessHandler* GameUI::OfferedBusiness() const {
    return currentState == State::UnlockByGemsOffer ? _businessToUnlock.Get() : nullptr;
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
    // A random delay between one and five times the default: 60 gives something from 60 to 300.
    delayToShowOffer = engine::Random::Range(_parts.defaultDelayInOffer, 5.0f * _parts.defaultDelayInOffer);
}

// ---- reward fly-ins --------------------------------------------------------------------

engine::GameObject* GameUI::FlyReward(RewardKind kind, engine::Vec2 from, bool overDialogs) {
    const FlyInFrom& fly = kind == RewardKind::Gems ? _parts.gemFlyInFrom : _parts.cashFlyInFrom;
    if (!fly) {
        engine::Debug::LogWarning("GameUI: no {} fly-in to show", kind == RewardKind::Gems ? "gem" : "cash");
        return nullptr;
    }
    // Without the layer over the dialogs the fly-in gets a null parent, and its place is left to
    // the fly-in function.
    return fly(overDialogs ? _parts.flyInsOverDialogs.Get() : nullptr, from);
}

engine::GameObject* GameUI::FlyBirdReward(RewardKind kind) {
    const engine::Template& fly = kind == RewardKind::Gems ? _parts.GemAnimation : _parts.cashAnimation;
    if (!fly) {
        engine::Debug::LogWarning("Reward bird: no {} fly-in to show",
                                  kind == RewardKind::Gems ? "gem" : "cash");
        return nullptr;
    }
    return engine::Instantiate(fly);
}

void GameUI::PulseCounters(bool on) {
    if (engine::Animator* animator = _parts._cashHolderAnimator.Get()) animator->SetEnabled(on);
}

// ---- milestones ----------------------------------------------------------------------

void GameUI::ShowMileStoneDialog() {
    OpenOnTop(_parts._mileStoneDialog.Get());
}

BusinessHandler* GameUI::NextBusiness() const {
    return _nextBusiness.Get();
}

int GameUI::RunAwardChecks(AchievmentType type) {
    return AchievementUI::RunChecks(type);
}

void GameUI::SpawnConfetti() {
    if (!_parts._confettiParticle) return;
    // Under the scene's root, after everything else, so that it falls over the dialog it celebrates.
    engine::GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    _parts._confettiParticle(top);
}

// ---- welcome back ---------------------------------------------------------------------

void GameUI::WelcomeBack(double diffInSeconds, double idleAmount) {
    auto* dialog = Dialog<WelcomeBackDialog>(State::WelcomeBackPanel);
    // Filled before the panel opens, so the figures are in place when it appears. Without a
    // registered dialog the panel can still be opened by its name.
    if (dialog) dialog->Fill(diffInSeconds, idleAmount);
    currentState = State::WelcomeBackPanel;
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

namespace game {

void GameUI::HideStoreAndOverlay() {
    if (engine::GameObject* store = _parts.purchasingPanel.Get()) CloseOpen(store);
    // CloseOpen has already taken the state of a panel left open underneath; this covers a store
    // that was the last one, where no panel is left to give a state. No click is played and no
    // advert asked for.
    if (currentState == State::PurchasingPanel) currentState = State::Main;
    SyncOpen();
}

double GameUI::OfflineEarnings() const {
    const auto* dialog = Dialog<WelcomeBackDialog>(State::WelcomeBackPanel);
    return dialog ? dialog->tempOfflineEarningValue : 0.0;
}

void GameUI::GemsGiven() {
    if (TimedOffers* offers = Offers()) offers->GemsGiven();
}

void GameUI::ProfitMultiplierGiven() {
    if (TimedOffers* offers = Offers()) offers->ProfitMultiplierGiven();
}

void GameUI::Celebrate(std::string_view rewardText) {
    if (engine::Text* line = _parts._congratualtionRewardText.Get()) line->SetText(rewardText);
    OpenOnTop(_parts._congratulationDialog.Get());
    // Comes 0.6 seconds after the dialog opens, so that it falls over a dialog already on screen.
    StartCoroutine(ConfettiAfter(0.6f));
}

engine::Routine GameUI::ConfettiAfter(float seconds) {
    co_await engine::Wait(seconds);
    SpawnConfetti();
}

void GameUI::ShowStoreAdAlert(bool shown) {
    // Compared first, so repeated calls with the same value leave the alert untouched.
    if (engine::GameObject* alert = _parts.storeAdAlert.Get(); alert && alert->activeSelf() != shown)
        alert->SetActive(shown);
}

}  // namespace game

// ---- timed offers ---------------------------------------------------------------------

namespace game {

bool GameUI::Online() const {
    return HasInternet();
}

void GameUI::CloseDialogsWithoutAd() {
    currentState = State::Main;
    ShowDialog();
    // The offers' routines are started again only while the network is reachable; offline, the
    // dialogs just close.
    if (TimedOffers* offers = Offers(); offers && HasInternet()) offers->StartRoutines("dialog closed");
    ButtonClicked();
}

// From here on the taps on offers are passed straight to TimedOffers, and do nothing on a screen
// without it.
void GameUI::AdsVideoToGemsClicked() {
    if (TimedOffers* offers = Offers()) offers->AdsVideoToGemsClicked();
}

void GameUI::AdsVideoToProfitClicked() {
    if (TimedOffers* offers = Offers()) offers->AdsVideoToProfitClicked();
}

void GameUI::AdsPopupClicked() {
    if (TimedOffers* offers = Offers()) offers->AdsPopupClicked();
}

void GameUI::SpecialOfferButtonClicked() {
    if (TimedOffers* offers = Offers()) offers->SpecialOfferButtonClicked();
}

void GameUI::SpecialOffersClicked() {
    if (TimedOffers* offers = Offers()) offers->SpecialOffersClicked();
}

void GameUI::OfferButtonShow() {
    if (TimedOffers* offers = Offers()) offers->OfferButtonShow();
}

void GameUI::CloseAllAdsButtons() {
    if (TimedOffers* offers = Offers()) offers->CloseAllAdsButtons();
}

}  // namespace game
