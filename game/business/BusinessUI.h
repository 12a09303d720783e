#pragma once
#include <cstdint>
// The panel of one business on the main screen. It sits on the same object as the
// business's BusinessHandler, shows the locked or the bought state, turns the player's taps
// into purchases (holding the buy button buys one store per frame), and refreshes itself on
// the ledger's, the load's and the business's events.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessPanel.h"

namespace game {

class BusinessHandler;
class ProgressBar;

class BusinessUI : public engine::Component, public BusinessPanel {
public:
    // A picture of the panel: the sprite name, and the colour drawn with it (or instead of
    // it when there is no such picture file), so that each state is visible without art.
    // A button's look also colours the texts on it, so that they stay readable on its face.
    struct Picture {
        std::string sprite;
        engine::Color color{255, 255, 255};
        engine::Color textColor{255, 255, 255};
    };

    static constexpr float kHoldDelay = 0.5f;
    static constexpr float kStoreNamesDelay = 2.0f;
    static constexpr float kCollectFrom = 0.95f;
    static constexpr float kSmallestShownProgress = 0.01f;
    static constexpr engine::Color kManagerHiredColor{255, 255, 255, 255};
    // 0.45703125 of full intensity.
    static constexpr engine::Color kNoManagerColor{117, 117, 117, 255};

    // Scene references, set by the scene; the code never creates them.
    engine::Ref<engine::Text> StoreCountText;
    engine::Ref<game::ProgressBar> ProgressBar;
    engine::Ref<engine::Text> BuyButtonText;
    engine::Ref<engine::Text> BuyButtonScaleText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> BuyBusinessButton;
    // Its second child holds the text of the offer's price.
    engine::Ref<engine::Button> UnlockBusinessButton;
    engine::Ref<engine::Text> StoreProfitText;
    // Also the parent of the purchase particles.
    engine::Ref<engine::Text> TimeLeftText;
    engine::Ref<engine::GameObject> PurchasedPanel;
    engine::Ref<engine::GameObject> PurchasePanel;
    // Found on the same object when the panel wakes.
    engine::Ref<BusinessHandler> Business;

    Picture _buildingSprite;
    Picture _buyButtonOrginalSprite;
    Picture _buyButtonFadeSprite;
    Picture _upgradeButtonOrginalSprite;
    Picture _upgradeButtonFadeSprite;
    engine::Ref<engine::GameObject> Fences;
    engine::Ref<engine::Animation> _mileStone;
    engine::Ref<engine::Image> _managerIcon;
    engine::Ref<engine::Text> _storeEarning;
    engine::Ref<engine::GameObject> _updateGlowAnimation;
    engine::Template _simpleUpGradeParticle;
    // When set, the manager icon's colour is left alone.
    bool inactiveColor = false;

    // Press state of the buy button.
    bool _pressedState = false;
    bool _stillpressedState = false;
    bool showDialogOnce = false;

    // Bound to the scene's controls.
    void BuyStoreClick();
    void ButtonPressedState(bool state);
    void StartTimerClick();
    void ShowUnlockOfferDialog();
    void ManagerSlectionClicked();
    void ManagerSelectForView();
    void ButtonClicked();
    void NotificationSound();

    // Refreshes, also called by the main screen.
    void UpdateStoreCount();
    void UpdateBuyButton();
    void UpdateStoreProfit();
    void EnableParticles();
    void UpdateUI();
    void UpdateTimeLeftText();

    // "{0:D2}:{1:D2}" (minutes, seconds) or, with an hours part, "{0:D2}:{1:D2}:{2:D2}": the
    // time-of-day parts of a span of seconds rounded to whole milliseconds (whole days are
    // not shown). A span below zero, or not a number, shows as 00:00.
    static std::string FormatTimeLeft(double seconds);
    // What the bar shows for a fraction of the cycle: a small start shows as 1 %.
    static float ShownProgress(float fraction);

    // BusinessPanel
    void CycleCollected() override;
    void PlayStoreBought() override;
    void PlayMilestone() override;
    void RefreshAfterUnlock() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // Through the main screen, which raises the alert for each award that unlocks.
    static void RunAwardChecks(AchievmentType type);
    // What the per-step texts show now, so that they are formatted only when it changes.
    int64_t _shownSecond = INT64_MIN;
    double _shownEarning = -1.0;
    engine::Routine HoldToBuy();
    engine::Routine ChangeStoreNames();
    void UpdateProgress();
    static void SetPicture(engine::Image* image, const Picture& picture);

    engine::ScopedConnection _balanceChanged;
    engine::ScopedConnection _loaded;
    engine::ScopedConnection _profitChanged;
};

}  // namespace game
