#pragma once
// The achievements dialog: a scrolling list of the achievement rows (AchievementHandler and
// AchievementUI), collectable rows first and collected ones last.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/ui/DialogPanel.h"

namespace game {

class AchievementsDialog : public DialogPanel {
public:
    engine::Ref<engine::GameObject> list;  // the rows, in their shown order

    // The rows moved themselves as they were activated: place them in that order.
    void Opened() override;
};

}  // namespace game
