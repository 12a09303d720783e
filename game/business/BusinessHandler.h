#pragma once
// The simulation of one business: its production timer in fixed steps, the profit of each
// finished cycle (paid at once with a hired manager, else when the player collects), store
// purchases at a growing price, milestones that halve the cycle, and the one-time upgrade.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/core/GameRecords.h"

namespace game {

class ManagerHandler;

class BusinessHandler : public engine::Component {
public:
    // Raised when a profit factor changes (the business upgrade, a manager hired).
    static engine::OwnedEvent<BusinessHandler> OnUpdateProfit;

    static constexpr float kMinimumCycle = 0.25f;
    static constexpr int kPriceSteps = 25;
    static constexpr int kMilestoneGems = 2;

    std::shared_ptr<BusinessModel> BusinessInfo = std::make_shared<BusinessModel>();

    // Price of the next store: BaseCost x CostMultiplier^BusinessCount (single precision)
    // x (BusinessCount mod 25 + 1).
    double NextStoreCost() const;
    static double StoreCost(const BusinessModel& b);
    // The first manager of the scene's list whose ManagerID is this business's, or an empty
    // record (not hired, multiplier 0), the same one at every call.
    std::shared_ptr<ManagerModel> Manager() const;
    // The same record without sharing it; nullptr when there is none. Cheap: the fixed step uses it.
    const ManagerModel* ManagerRecord() const;
    // This business's upgrade record, or an empty one (cost 0).
    std::shared_ptr<UpgradeModel> Upgrade() const;
    // 0 while locked, else the profit of one cycle.
    double TotalEarningForThisBusiness() const;

    bool timerRunning() const { return _startTimer; }
    void StartTimer();
    void CollectEarning();
    void BuyStore();
    void MileStoneDialog();
    void UnlockUpgrade();
    // A newly hired manager starts a fresh cycle; a finished cycle still waiting to be
    // collected is given up. The manager's factor changes the profit texts.
    void StartUnderNewManager();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    double CycleProfit(const ManagerModel& manager) const;
    engine::Routine PayMilestone();
    ManagerHandler* FindManager() const;
    bool _startTimer = false;
    // The manager found last time; checked against the record's ManagerID before each use.
    mutable engine::Ref<ManagerHandler> _manager;
    // What Manager() hands out while there is none, emptied again at each call.
    mutable std::shared_ptr<ManagerModel> _noManager;
};

}  // namespace game
