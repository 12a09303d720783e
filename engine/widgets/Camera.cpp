/*
 * Looks up the main camera in the current world on every call.
 */
#include "engine/widgets/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::main() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<Camera>() : nullptr;
}

}  // namespace engine
