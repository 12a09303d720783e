#pragma once
// 2D colliders and the point query against them.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset;
    virtual bool OverlapPoint(Vec2 world) const = 0;
};

// A box of the given size (or the object's rectangle when size is zero).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size;
    bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

class Physics2D {
public:
    // The collider at a point, the last created first (the newest lies on top); nullptr when none.
    static Collider2D* OverlapPoint(Vec2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
};

}  // namespace engine
