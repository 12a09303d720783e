/*
 * One handler goes through the GameUI singleton and only warns while that is unset; the other
 * touches nothing but its own object, so it works without a main screen.
 */
#include "game/effects/DeactivateGameObject.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/screen/GameUI.h"

namespace game {

void DeactivateGameObject::DisablingGameObject() {
    if (!GameUI::instance) {
        engine::Debug::LogWarning("'{}' cannot close the dialogs: there is no main screen",
                                  gameObject()->name());
        return;
    }
    GameUI::instance->DialogClose();
}

void DeactivateGameObject::DisableCurrentGO() {
    gameObject()->SetActive(false);
}

}  // namespace game
