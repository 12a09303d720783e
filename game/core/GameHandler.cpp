#include "game/core/GameHandler.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace game {

engine::OwnedEvent<GameHandler> GameHandler::OnUpdateBalance;

void GameHandler::Awake() {
    if (!instance) engine::Services::Refer(*this);
}

void GameHandler::OnDestroy() {
    engine::Services::ResetIf(this);
}

void GameHandler::Start() {
    OnUpdateBalance.Invoke();
}

void GameHandler::SetBalance(double amount) {
    _currentBalance = amount;
    OnUpdateBalance.Invoke();
}

void GameHandler::SetGems(int32_t gems) {
    _totalGems = gems;
}

void GameHandler::AddToBalance(double amount) {
    // Saturates at the largest amount, and an amount that is not a number changes nothing: an
    // infinite or NaN balance could never be mended by a later payment, nor saved.
    if (!std::isnan(amount)) _currentBalance = std::clamp(_currentBalance + amount, -DBL_MAX, DBL_MAX);
    OnUpdateBalance.Invoke();
}

void GameHandler::AddToGems(int32_t gems) {
    // Saturates rather than wrapping round: an overflow would turn a fortune into a debt.
    const int64_t sum = static_cast<int64_t>(_totalGems) + gems;
    _totalGems = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    OnUpdateBalance.Invoke();
}

}  // namespace game
