/*
 * Destroys the whole object, not just this component, on disable.
 */
#include "game/creatures/BeeMovement.h"

#include "engine/GameObject.h"

namespace game {

void BeeMovement::OnDisable() {
    engine::GameObject::Destroy(gameObject());
}

}  // namespace game
