/*
 * Passes this component's own activation on to the tree's object.
 */
#include "game/screen/UnlockTree.h"

namespace game {

void UnlockTree::OnEnable() {
    if (engine::GameObject* tree = moneyTree.Get()) tree->SetActive(true);
}

}  // namespace game
