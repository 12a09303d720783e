#pragma once
// The controller of the main screen: balance, gems and income per second; the dialog state,
// which opens and closes the dialogs that their builders registered by state; the stack of
// what is open, which owns the overlay, the capture of taps and the back key; the tap
// effect; the achievement alert. Each dialog's own work is done by its controller; the
// operations here that name a dialog hand the call on to it. The scene hands over the objects
// it built for the screen in one Wire call; others go through the operations below.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessPanel.h"
#include "game/core/PersistData.h"
#include "game/locale/LanguageHost.h"
#include "game/screen/DialogState.h"
#include "game/ui/AdRewardScreen.h"
#include "game/ui/DialogPanel.h"
#include "game/ui/LanguagesPrompt.h"
#include "game/ui/OpenStack.h"
#include "game/ui/RewardScreen.h"

namespace game {

class BusinessHandler;
class TimedOffers;

class GameUI : public DialogHost,
               public BusinessScreen,
               public WelcomeBackScreen,
               public OpenStack,
               public RewardScreen,
               public AdRewardScreen,
               public LanguageHost,
               public LanguagesPrompt {
public:
    static constexpr engine::ServiceName<GameUI> instance{};

    // A reward's fly-in from a point, into a parent or, without one, the fly-in layer.
    using FlyInFrom = std::function<engine::GameObject*(engine::GameObject* parent, engine::Vec2 from)>;

    // What the scene builds for the main screen, handed over in one Wire call once it is built.
    struct Parts {
        // Main display.
        engine::Ref<engine::Text> CurrentBalanceText;
        engine::Ref<engine::Text> GemsText;
        engine::Ref<engine::Text> BalancePerSecondText;

        // Dialogs: the direct children of DialogPanels are named after the states, plus "OverlayImage".
        engine::Ref<engine::GameObject> DialogPanels;
        engine::Ref<engine::GameObject> purchasingPanel;
        engine::Ref<engine::GameObject> overLayImage;
        engine::Template tapEffect;
        engine::Ref<engine::ScrollView> _scrollRectTween;  // the business column, which Travel scrolls

        // Achievement alert.
        engine::Ref<engine::GameObject> _achievementDot;
        engine::Ref<engine::GameObject> _alertOnMenu;
        engine::Ref<engine::GameObject> _notificationBar;

        // Used by the production cycle and the rewards.
        engine::Ref<engine::GameObject> _mileStoneDialog;
        engine::Ref<engine::GameObject> _congratulationDialog;
        engine::Ref<engine::Text> _congratualtionRewardText;
        engine::Template _confettiParticle;
        engine::Ref<engine::GameObject> storeAdAlert;  // on the store button: a free-cash video waits

        // The reward birds' fly-ins, one copy per reward, and the pulse of the counters they reach.
        engine::Template cashAnimation;
        engine::Template GemAnimation;
        engine::Ref<engine::Animator> _cashHolderAnimator;
        // The same fly-ins from any point, and the layer over the dialogs that an award's fly-in
        // takes, with a copy of the counter it lands on.
        FlyInFrom cashFlyInFrom;
        FlyInFrom gemFlyInFrom;
        engine::Ref<engine::GameObject> flyInsOverDialogs;

        // The shortest wait before an unlock offer; a restarted countdown draws up to five times it.
        float defaultDelayInOffer = 0.0f;
    };
    // Takes the scene's parts, in place of any handed over before.
    void Wire(const Parts& parts);
    // The bird tutorial's hint, handed over by what shows the tutorial.
    void SetBirdTouchHint(engine::GameObject* hint) { birdTouchTutorial = hint; }

    // What the main display shows, and whether the achievement alert is up.
    const engine::Text* BalanceText() const { return _parts.CurrentBalanceText.Get(); }
    const engine::Text* GemsCountText() const { return _parts.GemsText.Get(); }
    const engine::Text* IncomeText() const { return _parts.BalancePerSecondText.Get(); }
    bool AchievementDotShown() const;
    bool MenuAlertShown() const;
    // The pulse of the counters that the fly-ins land on.
    const engine::Animator* CounterPulse() const { return _parts._cashHolderAnimator.Get(); }

    // The dialog state: the state whose panel is open on top, Main with none.
    State CurrentState() const { return currentState; }
    // Opens the panel of `state` in place of every open panel (Main closes them all),
    // without the click of a button.
    void ShowState(State state);
    // The countdown to the next unlock offer, set outright.
    void SetDelayToShowOffer(float seconds) { delayToShowOffer = seconds; }

    double AmountCollected() const { return amountCollected; }

    // Buttons of the scene.
    void ManagerButtonClick() override;
    void SetManagerForView() override;
    void ManagerSelectionClicked(int _managerId, int _businessId);
    void UpgradeButtonClick();
    void TravelButtonClick();
    void Travel(float val);
    void MenuButtonClicked();
    void SettingsButtonClicked();
    void CloseSettings() { DialogClose(); }
    void AchievementButtonClick();
    void InAppButtonClicked();
    void ShowLanguagesPanel();
    void AchievementButtonClicked();
    void DialogClose();
    void UnlockButtonOnDialogPressed();
    void BuyGemsButtonOnDialogPressed();

    // Calls from elsewhere.
    void UpdateUI();
    // Opens the languages dialog without a click (the first start's question) and notes that it
    // was shown ("LanguageDialogShowed"), so that it is asked once.
    void SetLanguageState() override;
    void AchievementUnlocked();
    // The dot and the menu alert go out only when no award waits any more.
    void AchievementCollected();
    // The dot and the menu alert, quietly (an award still waits after a load).
    void ShowAwardsWaiting();
    void UnlockBusinessOnGems(int id, BusinessHandler* businesToUnlock) override;
    // The business of the unlock offer while the offer still holds the state, else nullptr.
    BusinessHandler* OfferedBusiness() const;
    void ResetTimerToShowOffer() override;  // BusinessScreen and AdRewardScreen
    void ButtonClicked();
    void ShowNormalAds();
    // The timed offer buttons and the profit boost, on this object; their operations hand
    // the call on to it.
    TimedOffers* Offers() const;
    void AdsVideoToGemsClicked();
    void AdsVideoToProfitClicked();
    void AdsPopupClicked();
    void SpecialOfferButtonClicked();
    void SpecialOffersClicked();
    void OfferButtonShow();
    void CloseAllAdsButtons();
    // Whether the device reaches the internet now.
    bool Online() const;
    // DialogClose without the interstitial: the close that a video's reward makes, since an ad
    // break that just ended asks for no other.
    void CloseDialogsWithoutAd();
    void Log(std::string_view temp);
    void ShowDialog();

    // Dialog registry: one dialog per state. A second dialog for a state that has a live one
    // is refused (and logged), so that one state never opens two panels.
    bool RegisterDialog(State state, DialogPanel* dialog);
    DialogPanel* DialogFor(State state) const;
    template <class T>
    T* Dialog(State state) const {
        return dynamic_cast<T*>(DialogFor(state));
    }
    // A dialog going away: when it is the open one, the dialogs close.
    void DialogGone(DialogPanel* dialog) override;
    // The phone's back key: the dialog on top closes, if it may close now; with nothing open
    // the main screen takes it (BackOnMainScreen). Either one, never both.
    void BackKeyPressed();
    // The back key with nothing open. The exit flow attaches here.
    static engine::OwnedEvent<GameUI> OnBackOnMainScreen;
    virtual void BackOnMainScreen();

    // The stack of what is open, bottom first; the last is on top and takes the taps.
    // A dialog opened by the state replaces those opened by the state before it; one opened
    // on top lies over them. Something hidden by other means leaves the stack at the next look.
    void OpenOnTop(engine::GameObject* dialog, engine::GameObject* hole = nullptr) override;
    void CloseOpen(engine::GameObject* dialog) override;
    void CloseTop() override;
    void CloseAll() override { DialogClose(); }
    void OpenStore() override { OpenStateOnTop(State::PurchasingPanel); }
    // The panel of `state` over whatever is open, without closing it.
    void OpenStateOnTop(State state);
    engine::GameObject* TopOpen();
    size_t OpenCount() override;
    // LanguageHost
    bool LanguagesDialogIsCurrent() const override { return currentState == State::LanguagesPanel; }
    void CloseLanguagesDialog() override;

    // Welcome back.
    void WelcomeBack(double diffInSeconds, double idleAmount) override;
    void DoubleRewardWelcomeDialogue();
    void GiveReward() override;

    // AdRewardScreen
    void HideStoreAndOverlay() override;
    double OfflineEarnings() const override;
    void GemsGiven() override;
    void ProfitMultiplierGiven() override;
    void Celebrate(std::string_view rewardText) override;
    void ShowStoreAdAlert(bool shown) override;

    // RewardScreen
    engine::GameObject* FlyReward(RewardKind kind, engine::Vec2 from, bool overDialogs) override;
    engine::GameObject* FlyBirdReward(RewardKind kind) override;
    void PulseCounters(bool on) override;
    engine::GameObject* BirdTouchHint() const override { return birdTouchTutorial.Get(); }

    // BusinessScreen
    void AddCollectedAmount(double amount) override { amountCollected += amount; }
    void ShowMileStoneDialog() override;
    void SpawnConfetti() override;
    float DelayToShowOffer() const override { return delayToShowOffer; }
    void CountDownOffer(float seconds) override { delayToShowOffer -= seconds; }
    BusinessHandler* NextBusiness() const override;
    int RunAwardChecks(AchievmentType type) override;

    // "{0:D2}:{1:D2}" below an hour, else "{0:D2}:{1:D2}:{2:D2}", of the time of day of a span.
    static std::string FormatTimeSpan(double seconds);
    // The income figure: the managed businesses' per-cycle earnings over their mean cycle,
    // plus what was collected by hand.
    double ComputeIncome(bool& anyManaged) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Opened {
        engine::Ref<engine::GameObject> object;
        bool byState = false;                  // a panel of the state, under DialogPanels and the overlay
        engine::Ref<engine::GameObject> hole;  // the one control beneath that still takes taps
    };
    engine::Routine CalculatePerSecond();
    engine::Routine ConfettiAfter(float seconds);
    // Opens a panel of the state: shown, overlaid, animated, with its sound.
    void OpenPanel(engine::GameObject* panel, DialogPanel* dialog);
    void Push(engine::GameObject* object, bool byState, engine::GameObject* hole = nullptr);
    // Drops what is no longer shown, then puts the overlay under the top panel and the
    // capture of taps on the top.
    void SyncOpen();
    // Something left the stack.
    void Dropped(const engine::GameObject* object);
    State StateOf(const engine::GameObject* panel) const;
    Parts _parts;
    engine::Ref<engine::GameObject> birdTouchTutorial;  // the bird tutorial's hint
    State currentState = State::Main;
    double amountPerSecond = 0.0;  // the last income figure with a manager at work
    engine::Ref<BusinessHandler> _nextBusiness;
    bool canShowAds = false;
    engine::Ref<BusinessHandler> _businessToUnlock;  // of the current unlock offer
    float delayToShowOffer = 10.0f;
    std::array<engine::Ref<DialogPanel>, kStateCount> _dialogs;
    std::vector<Opened> _open;
    double amountCollected = 0.0;
    engine::ScopedConnection _balanceChanged;
    engine::ScopedConnection _loaded;
};

}  // namespace game
