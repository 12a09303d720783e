/*
 * Treats each scale as a factor of one stored rest scale: ScaleFrom sets the starting factor and
 * hands over to ScaleTo, which replaces the running tween, and Stop ends it and restores the rest
 * scale. The rest scale is taken once and not read again, so a tween interrupted half-way does not
 * become the new rest size.
 */
#include "game/effects/ScaleEffect.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace game {

void ScaleEffect::TakeRest() {
    if (_hasRest) return;
    _rest = gameObject()->transform.localScale;
    _hasRest = true;
}

bool ScaleEffect::moving() const {
    const engine::World* w = engine::World::Current();
    return w && w->tweens().IsActive(_tween);
}

void ScaleEffect::Stop() {
    if (engine::World* w = engine::World::Current()) w->tweens().Kill(_tween);
    _tween = {};
    if (_hasRest) gameObject()->transform.localScale = _rest;
}

void ScaleEffect::ScaleTo(float factor, float duration, engine::Ease ease, std::function<void()> then) {
    TakeRest();
    const engine::Vec2 s = gameObject()->transform.localScale;
    // Recovers the current factor from the x axis alone: a rest of 2 and a scale of 1.9 give 0.95.
    // A rest x of 0 cannot be divided by, so 1 stands in.
    const float from = _rest.x != 0.0f ? s.x / _rest.x : 1.0f;
    engine::World* w = engine::World::Current();
    if (!w) return;
    w->tweens().Kill(_tween);
    _tween = w->tweens().Value(
        this, from, factor, duration, ease,
        [this](float f) {
            Stepped();
            gameObject()->transform.localScale = _rest * f;
        },
        std::move(then));
}

void ScaleEffect::ScaleFrom(float from, float to, float duration, engine::Ease ease) {
    // Tested before the scale is touched: without a world no tween would bring the object back
    // from the starting factor.
    if (!engine::World::Current()) return;
    TakeRest();
    gameObject()->transform.localScale = _rest * from;
    ScaleTo(to, duration, ease);
}

}  // namespace game
