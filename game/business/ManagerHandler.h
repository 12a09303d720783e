#pragma once
// A manager of one business: owns its record. A hired manager collects its business's
// cycles automatically and multiplies the profit.
#include <memory>

#include "engine/Component.h"
#include "game/core/GameRecords.h"

namespace game {

class BusinessHandler;

class ManagerHandler : public engine::Component {
public:
    ManagerHandler();
    ~ManagerHandler() override;

    std::shared_ptr<ManagerModel> ManagerInfo = std::make_shared<ManagerModel>();

    // The business this manager runs: the first of persistence's businesses whose Id is the
    // record's BusinessId. Without one, a detached empty business that nothing else sees, so
    // that whatever the caller does to it changes no real business.
    BusinessHandler* Business() const;

    // Refreshes the manager's row (the ManagerUI on the same object) after its record changed.
    virtual void SetManagerUI();

private:
    mutable std::unique_ptr<BusinessHandler> _noBusiness;
};

}  // namespace game
