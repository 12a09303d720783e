#pragma once
// The congratulation dialog: what a reward paid (its line is the main screen's
// _congratualtionRewardText). Shown directly over the screen by the ad rewards and purchases,
// not through the dialog state.
#include "game/ui/DialogPanel.h"

namespace game {

class CongratulationDialog : public DialogPanel {
public:
    bool OpenedByState() const override { return false; }
};

}  // namespace game
