#include "game/effects/DestoryObject.h"

#include "engine/GameObject.h"

namespace game {

void DestoryObject::OnEnable() {
    StartCoroutine(DestroyLater(), "DestroyLater");
}

engine::Routine DestoryObject::DestroyLater() {
    // A wait of 0 still lets the object live to the next frame, so what it shows is drawn once.
    co_await engine::Wait(delay);
    engine::GameObject::Destroy(gameObject());
}

}  // namespace game
