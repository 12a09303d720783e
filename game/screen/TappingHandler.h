#pragma once
// Removes its own object `Remains` seconds after it starts (the tap effect).
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

class TappingHandler : public engine::Component {
public:
    float Remains = 0.4f;

protected:
    void Start() override { StartCoroutine(RemoveLater(), "RemoveLater"); }
    // Hidden before its time (a dialog opened over it): it has nothing left to show.
    void OnDisable() override { engine::GameObject::Destroy(gameObject()); }

private:
    engine::Routine RemoveLater() {
        co_await engine::Wait(Remains);
        engine::GameObject::Destroy(gameObject());
    }
};

}  // namespace game
