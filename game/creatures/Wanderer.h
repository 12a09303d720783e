#pragma once
// The shared motion of the drifting creatures: a straight drift whose direction and pace are
// drawn anew after one or two game seconds. The drift is in the object's own axes, in its
// parent's units, and stops with the game clock.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Wanderer : public engine::Component {
public:
    int32_t Speed = 15;
    engine::Vec2 target;
    float timer = 0.0f;
    int32_t sec = 1;
    int32_t zOrder = 1;

protected:
    // Each component of a fresh `target` is drawn from [-range, range].
    explicit Wanderer(float range, int32_t speed) : Speed(speed), _range(range) {}

    void Start() override;
    void Update() override;

private:
    void Draw();
    float _range;
};

}  // namespace game
