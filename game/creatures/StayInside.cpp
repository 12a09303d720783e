/*
 * A position past an edge is clamped onto that edge, and the Wanderer's target is reflected so
 * that the drift no longer points out through it.
 */
#include "game/creatures/StayInside.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "game/creatures/Wanderer.h"

namespace game {
namespace {

engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void StayInside::LateUpdate() {
    engine::Transform& t = transform();
    engine::Vec2 p = t.localPosition;
    const float right = bounds.x + bounds.w, bottom = bounds.y + bounds.h;
    const bool outLeft = p.x<bounds.x, outRight = p.x> right;
    const bool outTop = p.y<bounds.y, outBottom = p.y> bottom;
    if (!(outLeft || outRight || outTop || outBottom)) return;
    p.x = std::fmin(std::fmax(p.x, bounds.x), right);
    p.y = std::fmin(std::fmax(p.y, bounds.y), bottom);
    t.localPosition = p;
    auto* w = GetComponent<Wanderer>();
    // Without a Wanderer there is no drift to turn, and the clamp is all that happens.
    if (!w) return;
    // The drift in the parent's axes, mirrored off the wall it ran into.
    engine::Vec2 d = Turned(w->target, t.localRotation);
    // A component flips only if it still points outwards: past the left edge -2 becomes 2, while 2
    // stays as it is.
    if ((outLeft && d.x < 0) || (outRight && d.x > 0)) d.x = -d.x;
    if ((outTop && d.y < 0) || (outBottom && d.y > 0)) d.y = -d.y;
    // Back to the object's own axes, in which Wanderer reads target.
    w->target = Turned(d, -t.localRotation);
}

}  // namespace game
