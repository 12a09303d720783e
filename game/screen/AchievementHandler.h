#pragma once
// An achievement row's record. The row's checks and rewards live beside it on the same object
// (AchievementUI). A row that opens unlocked moves to the top of its list, so that what can be
// collected comes first; collected rows go to the bottom.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/core/GameRecords.h"

namespace game {

class AchievementHandler : public engine::Component {
public:
    std::shared_ptr<AchievementModel> AchievmentInfo = std::make_shared<AchievementModel>();

    // Places the rows of a list top to bottom in their sibling order, each taking an equal
    // share of the list's height.
    static void ArrangeRows(engine::GameObject* list);

protected:
    void OnEnable() override;
};

}  // namespace game
