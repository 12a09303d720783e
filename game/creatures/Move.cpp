/*
 * Leads its object along a list of waypoints, easing both place and turn towards the current
 * target. Start must run first: it aims at the first waypoint, or disables the component when
 * there is none. Update then picks the next target on arrival and moves by the share kStep. Both
 * indexes advance on the same arrival, so a waypoint and its orientation stay paired.
 */
#include "game/creatures/Move.h"

#include <cmath>
#include <numbers>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace game {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

float Move::Nlerp(float fromDegrees, float toDegrees, float t) {
    // The rotations as unit quaternions about the screen's axis: (cos a/2, sin a/2).
    const float a = fromDegrees * kRadians * 0.5f, b = toDegrees * kRadians * 0.5f;
    float aw = std::cos(a), az = std::sin(a);
    float bw = std::cos(b), bz = std::sin(b);
    // A quaternion and its negative are the same rotation; flipping one takes the short way round,
    // so halfway from 350 to 10 degrees is a full turn, not 180.
    if (aw * bw + az * bz < 0.0f) {
        bw = -bw;
        bz = -bz;
    }
    const float w = aw + (bw - aw) * t, z = az + (bz - az) * t;
    return 2.0f * std::atan2(z, w) / kRadians;
}

float Move::OrientAt(int32_t index) const {
    if (index >= 0 && static_cast<size_t>(index) < orients.size()) return orients[static_cast<size_t>(index)];
    return transform().localRotation;  // no orientation given: keep the one it has
}

void Move::Start() {
    if (points.empty()) {
        engine::Debug::LogWarning("Move on '{}' has no waypoints and stays where it is",
                                  gameObject()->name());
        // Update would index the empty list, so it must not run.
        SetEnabled(false);
        return;
    }
    if (orients.size() < points.size()) {
        engine::Debug::LogWarning(
            "Move on '{}' has {} orientations for {} waypoints: the others keep its turn",
            gameObject()->name(), orients.size(), points.size());
    }
    targetPos = points[0];
    targetOr = OrientAt(0);
    indexp = indexo = 0;
}

void Move::Update() {
    engine::Transform& t = transform();
    currentPosiition = t.Position();
    const engine::Vec2 d = currentPosiition - targetPos;
    // Both sides are squared, so an accuracy of 4 means closer than 2 units.
    if (d.x * d.x + d.y * d.y < accuracy) {
        const auto count = static_cast<int32_t>(points.size());
        // After the last waypoint it heads for the first and, its index left at the last, rests there.
        if (indexp + 1 == count) {
            targetPos = points[0];
        } else {
            ++indexp;
            targetPos = points[static_cast<size_t>(indexp)];
        }
        if (indexo + 1 == count) {
            targetOr = OrientAt(0);
        } else {
            ++indexo;
            targetOr = OrientAt(indexo);
        }
    }
    // Covers the share kStep of the remaining way; a share below 1 slows near the target, hence
    // the arrival tolerance above.
    t.SetPosition(engine::Vec2::Lerp(currentPosiition, targetPos, kStep));
    t.localRotation = Nlerp(t.localRotation, targetOr, kStep);
}

}  // namespace game
