#pragma once
// What a business's production cycle asks of the panel on the same object: the cash
// splash of a collected cycle and the purchase and milestone animations.
#include "engine/Services.h"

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

// The main screen's part in a cycle: the hand-collected income and the milestone dialog.
// Reached through engine::Services.
class BusinessScreen {
public:
    virtual ~BusinessScreen() = default;
    virtual void AddCollectedAmount(double amount) = 0;
    virtual void ShowMileStoneDialog() = 0;
    virtual void SpawnConfetti() = 0;
};

}  // namespace game
