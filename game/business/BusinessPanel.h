#pragma once
// What a business's production cycle asks of the panel on the same object: the cash
// splash of a collected cycle and the purchase and milestone animations.
#include "engine/Services.h"
#include "game/core/GameRecords.h"

namespace game {

class BusinessPanel {
public:
    virtual ~BusinessPanel() = default;
    virtual void CycleCollected() = 0;
    virtual void PlayStoreBought() = 0;
    virtual void PlayMilestone() = 0;
    // After the unlock offer opened the business: store count, buy button, profit, particles.
    virtual void RefreshAfterUnlock() {}
};

class BusinessHandler;

// The main screen's part in a business: the hand-collected income, the milestone dialog, the
// panel's manager button, the unlock offer and its countdown, and the award checks that a
// purchase runs. Reached through engine::Services.
class BusinessScreen {
public:
    virtual ~BusinessScreen() = default;
    virtual void AddCollectedAmount(double amount) = 0;
    virtual void ShowMileStoneDialog() = 0;
    virtual void SpawnConfetti() = 0;

    // The managers dialog, or only its state.
    virtual void ManagerButtonClick() = 0;
    virtual void SetManagerForView() = 0;
    // The not-enough-cash offer for a locked business.
    virtual void UnlockBusinessOnGems(int id, BusinessHandler* businesToUnlock) = 0;
    // The countdown before a panel may show its unlock offer, and the business it is for.
    virtual float DelayToShowOffer() const = 0;
    virtual void CountDownOffer(float seconds) = 0;
    virtual BusinessHandler* NextBusiness() const = 0;
    virtual void ResetTimerToShowOffer() = 0;
    // The checks of the awards that watch `type`; each row that unlocks raises the alert.
    virtual int RunAwardChecks(AchievmentType type) = 0;
};

}  // namespace game
