#pragma once
// For a close control or a dimmed background: closes the dialog on top, or its own object,
// through the stack of what is open.
#include "engine/Component.h"

namespace game {

class DeactivateGameObject : public engine::Component {
public:
    // The dialog on top closes (the last one of the state as the main screen's DialogClose);
    // nothing happens without a main screen.
    void DisablingGameObject();
    void DisableCurrentGO();
};

}  // namespace game
