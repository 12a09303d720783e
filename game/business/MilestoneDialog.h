#pragma once
// The milestone dialog: a business reached a store count that halves its cycle and pays gems.
// Shown directly over the screen by the production cycle, not through the dialog state.
#include "game/ui/DialogPanel.h"

namespace game {

class MilestoneDialog : public DialogPanel {
public:
    bool OpenedByState() const override { return false; }
};

}  // namespace game
