/*
 * Each activation makes the reward payable again, puts the bird back at path[0], sets its facing
 * and starts a new path tween; OnDisable kills that tween through the kept handle.
 */
#include "game/creatures/ScheduledBirdFlight.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/widgets/Animation.h"
#include "game/creatures/TouchOnRewardedBirds.h"

namespace game {

void ScheduledBirdFlight::OnEnable() {
    if (auto* touch = GetComponent<TouchOnRewardedBirds>()) touch->ResetReward();
    engine::Transform& t = transform();
    t.SetPosition(path[0]);
    // The pictures face right: a bird bound left is mirrored.
    const float side = path[3].x < path[0].x ? -1.0f : 1.0f;
    // fabs drops the sign left by an earlier showing: -0.5 bound right becomes 0.5.
    t.localScale.x = side * std::fabs(t.localScale.x);
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play();
    _flight = engine::Tween::MovePath(gameObject(), path, seconds, false);
}

void ScheduledBirdFlight::OnDisable() {
    engine::Tween::Kill(_flight);
}

}  // namespace game
