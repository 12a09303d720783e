#pragma once
// The welcome-back dialog: how long the player was away and what the managers earned, with
// the offer to be paid the same again for a rewarded video. The close control is covered for
// the first seconds, so that the offer is read before the dialog can be dismissed.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"

namespace game {

class WelcomeBackDialog : public DialogPanel {
public:
    engine::Ref<engine::Text> OfflineTimetext;
    engine::Ref<engine::Text> OfflineEarningText;
    engine::Ref<engine::Button> DoubleRewrdWelcomButton;
    engine::Ref<engine::GameObject> CrossCoverImage;
    // Idle earnings of the last welcome back; the doubling pays them again.
    double tempOfflineEarningValue = 0.0;
    float coverSeconds = 5.0f;

    // Fills the texts; the main screen then opens the dialog.
    void Fill(double diffInSeconds, double idleAmount);
    void DoubleRewardWelcomeDialogue();
    void GiveReward();

    bool CanClose() const override;
    void Opened() override;

private:
    engine::Routine CoverCross();
};

}  // namespace game
