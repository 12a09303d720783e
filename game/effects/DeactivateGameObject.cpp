#include "game/effects/DeactivateGameObject.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "game/ui/OpenStack.h"

namespace game {

void DeactivateGameObject::DisablingGameObject() {
    OpenStack* stack = engine::Services::Get<OpenStack>();
    if (!stack) {
        engine::Debug::LogWarning("'{}' cannot close the dialogs: there is no main screen",
                                  gameObject()->name());
        return;
    }
    // Only the dialog on top takes taps, so this close control is the top's.
    stack->CloseTop();
}

void DeactivateGameObject::DisableCurrentGO() {
    if (OpenStack* stack = engine::Services::Get<OpenStack>())
        stack->CloseOpen(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace game
