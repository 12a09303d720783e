/*
 * Runs tweens as a list of entries that Tick moves forward once per frame. MoveTo, MovePath and
 * ScaleTo each wrap their work in a callback and hand it to Value, which makes the entry and
 * returns its id as a handle. Tick adds the frame's time, turns it into progress from 0 to 1,
 * calls the entry's callback and, at the end, its completion. Callbacks may start, kill or clear
 * tweens during a tick, so entries are then only marked dead and are erased after the loop.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // as for the routines' waits

// Gives a name for log lines; a null owner, or a component with no game object, gives "?".
std::string OwnerName(Object* owner) {
    if (auto* o = dynamic_cast<GameObject*>(owner)) return o->name();
    if (auto* c = dynamic_cast<Component*>(owner); c && c->gameObject()) return c->gameObject()->name();
    return "?";
}

// A callback that throws is logged and its tween ends; the frame and the other tweens go on.
template <class Fn>
bool Guarded(Object* owner, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("A tween on '{}' failed: {}", OwnerName(owner), e.what());
    } catch (...) {
        Debug::LogError("A tween on '{}' failed", OwnerName(owner));
    }
    return false;
}
}  // namespace

// Held by pointer in _entries, so a reference to one survives when a callback adds tweens and the
// vector grows.
struct TweenSystem::Entry {
    uint64_t id = 0;
    Ref<Object> owner;
    // Only compared as an address in KillAll, never dereferenced, so it may outlive the object.
    const Object* ownerRaw = nullptr;
    double duration = 0.0;
    double elapsed = 0.0;
    int64_t startFrame = 0;
    std::function<void(float)> apply;  // t in [0, 1]
    std::function<void()> onComplete;
    bool dead = false;
};

// Defined here because destroying the entries needs the full Entry type, which the header only
// declares.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At 0 and 1 only the end
// point counts.
Vec2 TweenSystem::Bezier(const std::array<Vec2, 4>& p, float t) {
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// Derivative of Bezier by t: a direction whose length is not normalised. It is zero at t = 0 when
// p[0] equals p[1], a case MovePath has to handle.
Vec2 TweenSystem::BezierTangent(const std::array<Vec2, 4>& p, float t) {
    const float u = 1.0f - t;
    return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
}

float Eased(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end; it then falls
        // back to 1.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        // The two halves meet at 0.5 and mirror each other: 0.25 gives 0.0625 and 0.75 gives
        // 0.9375.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
    }
    return t;
}

TweenHandle TweenSystem::Value(Object* owner, float from, float to, float duration,
                               std::function<void(float)> apply, std::function<void()> onComplete) {
    return Value(owner, from, to, duration, Ease::Linear, std::move(apply), std::move(onComplete));
}

TweenHandle TweenSystem::Value(Object* owner, float from, float to, float duration, Ease ease,
                               std::function<void(float)> apply, std::function<void()> onComplete) {
    auto e = std::make_unique<Entry>();
    // Incremented before use, so ids start at 1 and a handle of 0 matches no tween.
    e->id = ++_nextId;
    e->owner = owner;
    e->ownerRaw = owner;
    // A negative or NaN duration becomes 0, and such a tween finishes on the first tick that
    // counts it.
    e->duration = std::max(0.0, double{duration});
    e->startFrame = World::Current() ? World::Current()->frameCount() : 0;
    // The last step hands over `to` itself: from + (to - from) can miss it by a rounding.
    e->apply = [from, to, ease, apply = std::move(apply)](float t) {
        apply(t >= 1.0f ? to : from + (to - from) * Eased(ease, t));
    };
    e->onComplete = std::move(onComplete);
    // The id is taken before the move below, which leaves e null.
    const TweenHandle h{e->id};
    _entries.push_back(std::move(e));
    return h;
}

// The start point is taken now, not on the first tick, so the path does not follow moves made by
// other code in between. A null object gives an empty handle, and onComplete is not kept.
TweenHandle TweenSystem::MoveTo(GameObject* object, Vec2 target, float duration,
                                std::function<void()> onComplete) {
    if (!object) return {};
    Ref<GameObject> ref(object);
    const Vec2 start = object->transform.Position();
    return Value(
        object, 0.0f, 1.0f, duration,
        [ref, start, target](float t) {
            if (GameObject* o = ref.Get()) o->transform.SetPosition(Vec2::Lerp(start, target, t));
        },
        std::move(onComplete));
}

// Positions come from the path alone: the object jumps to the curve on its first step unless it
// already stands at path[0].
TweenHandle TweenSystem::MovePath(GameObject* object, const std::array<Vec2, 4>& path, float duration,
                                  bool orientToPath, std::function<void()> onComplete) {
    if (!object) return {};
    Ref<GameObject> ref(object);
    return Value(
        object, 0.0f, 1.0f, duration,
        [ref, path, orientToPath](float t) {
            GameObject* o = ref.Get();
            if (!o) return;
            o->transform.SetPosition(Bezier(path, t));
            if (orientToPath) {
                const Vec2 d = BezierTangent(path, t);
                // With no direction the old rotation stays, where atan2(0, 0) would turn the
                // object to 0. The angle is in degrees: a tangent of (0, 1) gives 90.
                if (d.x != 0.0f || d.y != 0.0f)
                    o->transform.localRotation = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
            }
        },
        std::move(onComplete));
}

TweenHandle TweenSystem::ScaleTo(GameObject* object, Vec2 target, float duration, Ease ease,
                                 std::function<void()> onComplete) {
    if (!object) return {};
    Ref<GameObject> ref(object);
    const Vec2 start = object->transform.localScale;
    return Value(
        object, 0.0f, 1.0f, duration, ease,
        [ref, start, target](float t) {
            if (GameObject* o = ref.Get())
                o->transform.localScale = t >= 1.0f ? target : start + (target - start) * t;
        },
        std::move(onComplete));
}

// Only marks the entry, so it can be called from a callback while Tick walks the list.
void TweenSystem::Kill(TweenHandle handle) {
    for (auto& e : _entries)
        if (e->id == handle.id) e->dead = true;
}

void TweenSystem::KillAll(const Object* owner) {
    for (auto& e : _entries)
        if (e->ownerRaw == owner) e->dead = true;
}

bool TweenSystem::IsActive(TweenHandle handle) const {
    for (const auto& e : _entries)
        if (e->id == handle.id) return !e->dead && e->owner.Get();
    return false;
}

// Dead entries stay in the list until a tick ends, so its size would count too many.
size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const auto& e) { return !e->dead && e->owner.Get(); }));
}

void TweenSystem::Tick(double dt) {
    const int64_t frame = World::Current() ? World::Current()->frameCount() : 0;
    _ticking = true;
    // Fixed before the loop, so tweens added by callbacks are not visited in this tick.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.dead) continue;
        if (!e.owner.Get()) {
            e.dead = true;
            continue;
        }
        // A tween started in frame 10 first takes time in frame 11; the delta of frame 10 covers
        // time before it existed.
        if (frame <= e.startFrame) continue;
        e.elapsed += dt;
        // Summed deltas can fall just short: ten steps of 0.1 add up to 0.9999999999999999.
        // Without the margin a one-second tween would need an eleventh frame.
        const bool finished = e.elapsed + kTimeEpsilon >= e.duration;
        // Progress is exactly 1 on the last step, which makes Value hand over its end value.
        // Before that, 0.5 s of a 2 s tween gives 0.25.
        const float t = finished || e.duration <= 0.0 ? 1.0f : static_cast<float>(e.elapsed / e.duration);
        if (!Guarded(e.owner.Get(), [&] { e.apply(t); })) {
            e.dead = true;
            continue;
        }
        if (finished) {
            // Marked before the completion runs, so IsActive is already false for this tween
            // inside its own callback.
            e.dead = true;
            if (e.onComplete) {
                auto done = std::move(e.onComplete);
                // May start new tweens (_entries can grow, `e` stays valid: owned by pointer) or
                // clear them all (they are then only marked).
                Guarded(e.owner.Get(), done);
            }
        }
    }
    _ticking = false;
    // Erased only after the loop, since removing entries during it would shift the indexes.
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

// During a tick, erasing would destroy the entry whose callback is still running.
void TweenSystem::Clear() {
    if (_ticking) {
        for (auto& e : _entries) e->dead = true;  // removed when the tick ends
        return;
    }
    _entries.clear();
}

// This and the other Tween shortcuts need a current world; call them only while one exists.
TweenHandle Tween::MoveTo(GameObject* object, Vec2 target, float duration, std::function<void()> onComplete) {
    return World::Current()->tweens().MoveTo(object, target, duration, std::move(onComplete));
}

TweenHandle Tween::MovePath(GameObject* object, const std::array<Vec2, 4>& path, float duration,
                            bool orientToPath, std::function<void()> onComplete) {
    return World::Current()->tweens().MovePath(object, path, duration, orientToPath, std::move(onComplete));
}

TweenHandle Tween::ScaleTo(GameObject* object, Vec2 target, float duration, Ease ease,
                           std::function<void()> onComplete) {
    return World::Current()->tweens().ScaleTo(object, target, duration, ease, std::move(onComplete));
}

void Tween::Kill(TweenHandle handle) {
    World::Current()->tweens().Kill(handle);
}

// The world is looked up at each check, so the wait also ends when there is none. An empty handle
// is never active and ends it too.
WaitAwaiter WaitForTween(TweenHandle handle) {
    return WaitUntil([handle] {
        World* w = World::Current();
        return !w || !w->tweens().IsActive(handle);
    });
}

}  // namespace engine
