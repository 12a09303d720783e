#pragma once
// Plays the star effect of a selector on its object each time the object is shown (a dialog
// that celebrates with a star reveal).
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/effects/vfxController.h"

namespace game {

class StarRevealOnShow : public engine::Component {
public:
    engine::Ref<vfxController> selector;

protected:
    void OnEnable() override {
        if (vfxController* v = selector.Get()) v->PlayStarFX();
    }
};

}  // namespace game
