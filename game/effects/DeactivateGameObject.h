#pragma once
// For a close control or a dimmed background: closes every dialog through the main screen,
// or hides its own object.
#include "engine/Component.h"

namespace game {

class DeactivateGameObject : public engine::Component {
public:
    // Every dialog closes (the main screen's DialogClose); nothing happens without a main screen.
    void DisablingGameObject();
    void DisableCurrentGO();
};

}  // namespace game
