#pragma once
// "Quit the game?": Quit ends the game the way closing the window does (everything is saved
// as the game quits), Stay closes the dialog. It is the desktop's device helper too, on
// engine::Services from its making to its end: the exit dialog, and the toast it hands on.
#include <string_view>

#include "engine/Object.h"
#include "game/ui/DialogPanel.h"
#include "game/ui/Toast.h"
#include "platform/DeviceHelper.h"

namespace game {

class ExitDialog : public DialogPanel, public platform::DeviceHelper {
public:
    ExitDialog();
    ~ExitDialog() override;

    engine::Ref<Toast> toast;

    // DeviceHelper
    void ShowExitDialog() override;
    void ShowToast(std::string_view text) override;

    // The dialog's buttons.
    void Quit();
    void Stay();

    bool OpenedByState() const override { return false; }
};

}  // namespace game
