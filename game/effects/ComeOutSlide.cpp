/*
 * Each LateUpdate works out the position afresh from the rest place stored in Awake, so offsets
 * never add up across frames.
 */
#include "game/effects/ComeOutSlide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace game {

// For a distance of 240 the offset runs from -240 at t 0 to 0 at 1, passing above 0 where OutBack
// overshoots.
float ComeOutSlide::OffsetAt(float t, float distance) {
    return -distance * (1.0f - engine::Eased(engine::Ease::OutBack, std::clamp(t, 0.0f, 1.0f)));
}

void ComeOutSlide::Awake() {
    _animation = gameObject()->GetComponent<engine::Animation>();
    _rest = transform().localPosition;
}

void ComeOutSlide::LateUpdate() {
    const engine::Animation* anim = _animation.Get();
    engine::Vec2 at = _rest;
    if (anim && anim->IsPlaying(clip)) {
        const float length = anim->ClipLength(clip);
        at.x += OffsetAt(length > 0.0f ? anim->time() / length : 1.0f, Distance);
    }
    if (transform().localPosition != at) transform().localPosition = at;
}

void ComeOutSlide::OnDisable() {
    transform().localPosition = _rest;
}

}  // namespace game
