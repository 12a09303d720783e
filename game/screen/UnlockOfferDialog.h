#pragma once
// The not-enough-cash offer: a locked business opens now for the whole balance plus gems.
// Shown over the screen with a dim of its own, on top of the stack of what is open; a press
// after another dialog took the state UnlockByGemsOffer charges nothing.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"

namespace game {

class GameUI;

class UnlockOfferDialog : public DialogPanel {
public:
    engine::Ref<engine::GameObject> _BuyGemsButtonOnDialog;
    engine::Ref<engine::GameObject> _UnlockButtonOnDialog;
    engine::Ref<engine::Text> _unlockDialogText;

    int32_t gemsAmount = 0;
    int32_t previousId = -1;
    double currentCash = 0.0;

    bool OpenedByState() const override { return false; }

    // The main screen has set its state to the offer's and remembered the business.
    void Offer(int id);
    void UnlockButtonOnDialogPressed();
    void BuyGemsButtonOnDialogPressed();
    void Close();

private:
    GameUI* Screen() const;
};

}  // namespace game
