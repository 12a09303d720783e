#pragma once
// How a scheduled reward bird crosses the meadow while it is shown: from the start of its path
// along a cubic Bézier to its end, facing the way it flies. Each showing is a new appearance,
// so the bird pays again.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace game {

class ScheduledBirdFlight : public engine::Component {
public:
    std::array<engine::Vec2, 4> path{};  // world points
    float seconds = 9.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle _flight;
};

}  // namespace game
