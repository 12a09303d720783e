#pragma once
// An achievement row's record. The row's checks and rewards live beside it on the same object.
#include <memory>

#include "engine/Component.h"
#include "game/core/GameRecords.h"

namespace game {

class AchievementHandler : public engine::Component {
public:
    std::shared_ptr<AchievementModel> AchievmentInfo = std::make_shared<AchievementModel>();
};

}  // namespace game
