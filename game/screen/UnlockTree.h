#pragma once
// Reveals the money tree: shows it as soon as its own object is active.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class UnlockTree : public engine::Component {
public:
    engine::Ref<engine::GameObject> moneyTree;

protected:
    void OnEnable() override;
};

}  // namespace game
