#pragma once
// One step of a manager's price list: entry 0 is hiring, then the upgrade levels.
// The values come from the designer data (the hire price is then replaced by the remote one).

namespace game {

enum class _buyType : int {
    Cash = 0,
    Gems = 1,
};

struct UpgradeManagers {
    _buyType _buy = _buyType::Cash;
    double price = 0.0;       // a gem price is cut toward zero when paid
    float multiplier = 0.0f;  // the manager's profit factor once this step is reached (1.5 = 150 %)
};

}  // namespace game
