#pragma once
// The shared part of the reward fly-ins: one or two sprites fly along a cubic Bézier path from
// cubes[0] to cubes[2] and, when one arrives, both hide and the counters pulse once through
// the main screen's _cashHolderAnimator. CashAnimation and GemAnimation aim the path at their
// counter when shown; PathBezier2d keeps the path as placed.
#include <array>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace game {

class BezierFlight : public engine::Component {
public:
    static constexpr float kPulseSeconds = 0.6f;      // real time the counters' animator stays on
    static constexpr float kSecondSpriteLead = 0.3f;  // dude2 lands this much sooner

    std::vector<engine::Ref<engine::GameObject>> cubes;  // path points; at least three
    engine::Ref<engine::GameObject> dude1;               // either sprite may be absent
    engine::Ref<engine::GameObject> dude2;
    std::array<engine::Vec2, 4> visualizePath{};
    float speed = 1.0f;  // seconds of dude1's flight
    bool once = false;   // the pulse has been started

protected:
    // The counter the path ends at, found by name; empty to keep cubes[1] and cubes[2].
    virtual std::string_view TargetName() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Arrived(const engine::GameObject* sprite, engine::TweenHandle flight) const;
    engine::Routine Pulse();

    engine::TweenHandle _flight1;
    engine::TweenHandle _flight2;
};

}  // namespace game
