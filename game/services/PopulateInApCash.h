#pragma once
// On the store's pages: each time one shows, its price labels are asked for again, so that
// prices the purchase service gave late are there when the player looks.
#include "engine/Component.h"

namespace game {

class PopulateInApCash : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace game
