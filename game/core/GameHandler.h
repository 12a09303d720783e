#pragma once
// The ledger: the one place where the cash balance and the gem total live while the game
// runs. Every payment goes through it; changes the screen must show raise OnUpdateBalance.
// Neither value is clamped: buyers check CanBuy/CanGemsBuy first and then add a negative
// amount.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Services.h"

namespace game {

class RandomRewardHandler;
class TutorailBirdController;

class GameHandler : public engine::Component {
public:
    // The ledger that registered first; a second one does not replace it.
    static constexpr engine::ServiceName<GameHandler> instance{};
    static engine::OwnedEvent<GameHandler> OnUpdateBalance;

    double CurrentBalance() const { return _currentBalance; }
    int32_t TotalGems() const { return _totalGems; }
    void SetTotalGems(int32_t value) { _totalGems = value; }

    void SetBalance(double amount);
    // Does not tell the listeners; the next balance or gem change does.
    void SetGems(int32_t gems);
    void AddToBalance(double amount);
    void AddToGems(int32_t gems);
    // An equal balance can buy.
    bool CanBuy(double amount) const { return amount <= _currentBalance; }  // false for NaN
    bool CanGemsBuy(int32_t gems) const { return _totalGems >= gems; }

    // Set by the scene; either may be absent. A rewarded bird tap enables the scheduler, and the
    // tutorial bee asks the tutorial whether it takes taps yet.
    engine::Ref<TutorailBirdController> _tutorialBirdController;
    engine::Ref<RandomRewardHandler> _randomRewardHandler;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int32_t _totalGems = 0;
    double _currentBalance = 0.0;
};

}  // namespace game
