#include "game/core/GameHandler.h"

#include <algorithm>
#include <climits>

namespace game {

GameHandler* GameHandler::instance = nullptr;
engine::OwnedEvent<GameHandler> GameHandler::OnUpdateBalance;

void GameHandler::Awake() {
    if (!instance) instance = this;
}

void GameHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameHandler::Start() { OnUpdateBalance.Invoke(); }

void GameHandler::SetBalance(double amount) {
    _currentBalance = amount;
    OnUpdateBalance.Invoke();
}

void GameHandler::SetGems(int32_t gems) { _totalGems = gems; }

void GameHandler::AddToBalance(double amount) {
    _currentBalance += amount;
    OnUpdateBalance.Invoke();
}

void GameHandler::AddToGems(int32_t gems) {
    // Saturates rather than wrapping round: an overflow would turn a fortune into a debt.
    const int64_t sum = static_cast<int64_t>(_totalGems) + gems;
    _totalGems = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    OnUpdateBalance.Invoke();
}

}  // namespace game
