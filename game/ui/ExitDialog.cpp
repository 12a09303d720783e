#include "game/ui/ExitDialog.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/ui/OpenStack.h"

namespace game {

ExitDialog::ExitDialog() {
    engine::Services::Refer<platform::DeviceHelper>(*this);
}

ExitDialog::~ExitDialog() {
    engine::Services::ResetIf<platform::DeviceHelper>(this);
}

void ExitDialog::ShowExitDialog() {
    OpenStack* stack = engine::Services::Get<OpenStack>();
    if (!stack || IsDestroyRequested()) return;
    gameObject()->SetAsLastSibling();
    stack->OpenOnTop(gameObject());
}

void ExitDialog::ShowToast(std::string_view text) {
    if (Toast* t = toast.Get()) t->Show(text);
}

void ExitDialog::Quit() {
    // The front-end ends its loop and quits the world, as when the window closes: every
    // component hears OnApplicationQuit, and the game is saved there.
    engine::Debug::Log("ExitDialog: the player quits");
    gameObject()->world().RequestQuit();
}

void ExitDialog::Stay() {
    if (OpenStack* stack = engine::Services::Get<OpenStack>()) {
        stack->CloseOpen(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

}  // namespace game
