#pragma once
// Holds the money tree's record. The record lives only while the game runs: the streak starts
// afresh after every start.
#include <memory>

#include "engine/Component.h"
#include "game/core/GameRecords.h"

namespace game {

class MoneyTreeHandler : public engine::Component {
public:
    std::shared_ptr<MoneyTreeModel> MoneyTreeInfo = std::make_shared<MoneyTreeModel>();
};

}  // namespace game
