/*
 * Tests world points against scaled colliders, and collects the hits by walking the world's
 * components from last to first, so the front of the list is what OverlapPoint returns.
 */
#include "engine/widgets/Collider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = transform();
    const Vec2 scale = t.LossyScale();
    // The fallback needs both axes at zero: a size of {0, 10} stays a box without width.
    const Vec2 base = (size.x == 0.0f && size.y == 0.0f) ? t.size : size;
    // A mirrored object has a negative scale; without fabs its half extents would be negative and
    // no point could match.
    const Vec2 s{std::fabs(base.x * scale.x), std::fabs(base.y * scale.y)};
    const Vec2 c = t.Position() + Vec2::Scale(offset, scale);
    return std::fabs(world.x - c.x) <= s.x * 0.5f && std::fabs(world.y - c.y) <= s.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = transform();
    const Vec2 scale = t.LossyScale();
    const Vec2 c = t.Position() + Vec2::Scale(offset, scale);
    // The larger axis decides: radius 0.5 under scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return (world - c).Length() <= r;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> out;
    World* w = World::Current();
    if (!w) return out;
    const auto& all = w->allComponents();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* col = dynamic_cast<Collider2D*>(*it);
        if (col && !col->IsDestroyRequested() && col->isActiveAndEnabled() && col->OverlapPoint(world))
            out.push_back(col);
    }
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    auto all = OverlapPointAll(world);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
