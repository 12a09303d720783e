#pragma once
// Keeps a tutorial hint beside what it points at: its arrow's tip on the near edge of the
// control, the text beyond the arrow, both kept on screen, the arrow bobbing gently. A control
// in a scrolling list that is scrolled out of sight is pointed at from the list's edge, toward
// where it went. Placed after every update, so it follows the list as it scrolls.
#include <cmath>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class HintPlacement : public engine::Component {
public:
    static constexpr float kScreenWidth = 720.0f;
    static constexpr float kScreenHeight = 1280.0f;
    static constexpr float kMargin = 8.0f;
    static constexpr float kBobPixels = 10.0f;
    static constexpr float kBobSeconds = 0.9f;

    engine::Ref<engine::GameObject> target;    // what it points at
    engine::Vec2 point{};                      // or a world point, without a target
    engine::Ref<engine::GameObject> viewport;  // the scrolling list the target lies in, if any
    bool above = true;                         // the hint stands above the target, pointing down
    engine::Ref<engine::GameObject> arrow;     // drawn pointing down
    engine::Ref<engine::GameObject> bubble;

    // Where the arrow's tip lands and whether the arrow points down, for the target's rectangle
    // as it stands now (the list's edge when the target is out of sight).
    struct Aim {
        engine::Vec2 tip;
        bool pointsDown;
    };
    Aim AimNow() const;
    void Place();

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    float _phase = 0.0f;
};

}  // namespace game
