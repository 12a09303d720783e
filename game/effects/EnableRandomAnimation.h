#pragma once
// A one-shot flourish: each time its object is shown it shows one of its entries at random
// for a second of real time, then hides it and, a tenth of a second later, itself.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class EnableRandomAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _animaitons;
    int32_t randomNumber = -1;  // the entry shown, -1 for none

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* Chosen() const;
    engine::Routine ShowThenHide();
};

}  // namespace game
