#pragma once
// The congratulation dialog: what a reward paid. Shown directly over the screen by the ad
// rewards and purchases, not through the dialog state.
#include "engine/Object.h"
#include "engine/widgets/Text.h"
#include "game/screen/DialogPanel.h"

namespace game {

class CongratulationDialog : public DialogPanel {
public:
    engine::Ref<engine::Text> _congratualtionRewardText;

    bool OpenedByState() const override { return false; }
    void Show() { gameObject()->SetActive(true); }
    void Close() { gameObject()->SetActive(false); }
};

}  // namespace game
