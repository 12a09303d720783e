#pragma once
// A manager of one business: owns its record. A hired manager collects its business's
// cycles automatically and multiplies the profit.
#include <memory>

#include "engine/Component.h"
#include "game/core/GameRecords.h"

namespace game {

class ManagerHandler : public engine::Component {
public:
    std::shared_ptr<ManagerModel> ManagerInfo = std::make_shared<ManagerModel>();

    // Refreshes the manager's row after its record changed (the managers panel draws it).
    virtual void SetManagerUI() {}
};

}  // namespace game
