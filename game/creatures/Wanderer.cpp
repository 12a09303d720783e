/*
 * Draw picks a target and a duration and restarts the timer; Update moves the object by target
 * times Speed per second and draws again once the timer passes sec.
 */
#include "game/creatures/Wanderer.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace game {

void Wanderer::Draw() {
    const float x = engine::Random::Range(-_range, _range);
    const float y = engine::Random::Range(-_range, _range);
    target = {x, y};
    timer = 0.0f;
    // An integer draw without its upper end: 1 or 2.
    sec = engine::Random::Range(1, 3);
}

void Wanderer::Start() {
    Draw();
}

void Wanderer::Update() {
    const float dt = engine::Time::DeltaTime();
    timer += dt;
    if (timer > static_cast<float>(sec)) Draw();
    // Scaled by dt: a target.x of 2 at Speed 15 drifts 30 units a second.
    const engine::Vec2 step = target * (static_cast<float>(Speed) * dt);
    // Along the object's own axes: its rotation turns the step.
    engine::Transform& t = transform();
    const float a = t.localRotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    t.localPosition += engine::Vec2{step.x * c - step.y * s, step.x * s + step.y * c};
}

}  // namespace game
