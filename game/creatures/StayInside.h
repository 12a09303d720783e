#pragma once
// Keeps a drifting creature where a player sees it: its position (in its parent's space) stays
// inside `bounds`, and a drift that points out of them is turned back in, as off a wall. It
// runs after the drift of the frame and changes nothing while the creature is inside.
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class StayInside : public engine::Component {
public:
    engine::Rect bounds;  // in the parent's space, of the object's local position

protected:
    void LateUpdate() override;
};

}  // namespace game
