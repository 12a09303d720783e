#pragma once
// The controller of the main screen: balance, gems and income per second; every dialog,
// opened and closed through one dialog state; the tap effect; the achievement alert; the
// not-enough-cash offer that unlocks a business for cash plus gems; and the welcome-back
// dialog with its doubling.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessPanel.h"
#include "game/core/PersistData.h"

namespace game {

class BusinessHandler;

enum class State : int32_t {
    Main = 0,
    ManagerPanel = 1,
    UpgradePanel = 2,
    WelcomeBackPanel = 3,
    TravelPanel = 4,
    MenuPopup = 5,
    PurchasingPanel = 6,
    AchievementsPanel = 7,
    AdsPopup = 8,
    SpecialOffers = 9,
    SettingsPanel = 10,
    UnlockByGemsOffer = 11,
    LanguagesPanel = 12,
};

// The text of a state, which is also the name of the dialog panel it opens.
std::string_view StateName(State state);

class GameUI : public engine::Component, public BusinessScreen, public WelcomeBackScreen {
public:
    static GameUI* instance;

    // Main display.
    engine::Ref<engine::Text> CurrentBalanceText;
    engine::Ref<engine::Text> GemsText;
    engine::Ref<engine::Text> BalancePerSecondText;
    engine::Ref<engine::Text> ProfitText;
    engine::Ref<engine::GameObject> profitImage;

    // Dialogs: the direct children of DialogPanels are named after the states, plus "OverlayImage".
    engine::Ref<engine::GameObject> DialogPanels;
    engine::Ref<engine::GameObject> purchasingPanel;
    engine::Ref<engine::GameObject> overLayImage;
    engine::Template tapEffect;
    engine::Ref<engine::ScrollView> _scrollRectTween;

    // Achievement alert.
    engine::Ref<engine::GameObject> _achievementDot;
    engine::Ref<engine::GameObject> _alertOnMenu;
    engine::Ref<engine::GameObject> _notificationBar;

    // The unlock offer.
    engine::Ref<engine::GameObject> _unlockByGemsAndCashDialog;
    engine::Ref<engine::GameObject> _BuyGemsButtonOnDialog;
    engine::Ref<engine::GameObject> _UnlockButtonOnDialog;
    engine::Ref<engine::Text> _unlockDialogText;

    // Used by the production cycle and the rewards.
    engine::Ref<engine::GameObject> _mileStoneDialog;
    engine::Ref<engine::GameObject> _congratulationDialog;
    engine::Ref<engine::Text> _congratualtionRewardText;
    engine::Template _confettiParticle;

    // Welcome back.
    engine::Ref<engine::Text> OfflineTimetext;
    engine::Ref<engine::Text> OfflineEarningText;
    engine::Ref<engine::Button> DoubleRewrdWelcomButton;
    engine::Ref<engine::GameObject> CrossCoverImage;
    double tempOfflineEarningValue = 0.0;

    State CurrentState = State::Main;
    double amountPerSecond = 0.0;
    engine::Ref<BusinessHandler> _nextBusiness;
    bool canShowAds = false;
    int32_t gemsAmount = 0;
    int32_t previousId = -1;
    double currentCash = 0.0;
    engine::Ref<BusinessHandler> _businessToUnlock;
    float delayToShowOffer = 10.0f;
    float defaultDelayInOffer = 0.0f;

    double AmountCollected() const { return amountCollected; }
    void SetAmountCollected(double value) { amountCollected = value; }

    // Buttons of the scene.
    void ManagerButtonClick();
    void SetManagerForView();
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
    void SetLanguageState();
    void AchievementUnlocked();
    void AchievementCollected();
    void UnlockBusinessOnGems(int id, BusinessHandler* businesToUnlock);
    void ResetTimerToShowOffer();
    void ButtonClicked();
    void ShowNormalAds();
    void Log(std::string_view temp);
    void ShowDialog();

    // Welcome back.
    void WelcomeBack(double diffInSeconds, double idleAmount) override;
    void DoubleRewardWelcomeDialogue();
    void GiveReward();

    // BusinessScreen
    void AddCollectedAmount(double amount) override { amountCollected += amount; }
    void ShowMileStoneDialog() override;
    void SpawnConfetti() override;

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
    engine::Routine CalculatePerSecond();
    engine::Routine CoverCross();
    double amountCollected = 0.0;
    engine::ScopedConnection _balanceChanged;
    engine::ScopedConnection _loaded;
};

}  // namespace game
