#pragma once
// Tweening on the game clock: move an object to a point or along a cubic Bézier path in a
// given time, optionally facing along the path, with one completion callback. A tween
// started during a frame begins counting on the next frame, so a tween of d seconds
// completes in the first frame at which d game seconds have passed since it started.
// A tween whose object is destroyed ends silently; one whose callback throws is logged and ends.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;

// How a tween's progress runs from 0 to 1. The out-eases start fast and settle; out-back
// passes the end a little and comes back, for things that pop.
enum class Ease { Linear, OutCubic, OutBack, InOutCubic };
// Eased progress; exactly 0 at or before 0 and exactly 1 at or after 1.
float Eased(Ease ease, float t);

struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();

    TweenHandle MoveTo(GameObject* object, Vec2 target, float duration,
                       std::function<void()> onComplete = {});
    // Cubic Bézier from path[0] through the controls path[1], path[2] to path[3] (world points).
    TweenHandle MovePath(GameObject* object, const std::array<Vec2, 4>& path, float duration,
                         bool orientToPath, std::function<void()> onComplete = {});
    // A float from `from` to `to`, handed to `apply` each frame while `owner` lives.
    TweenHandle Value(Object* owner, float from, float to, float duration, std::function<void(float)> apply,
                      std::function<void()> onComplete = {});
    TweenHandle Value(Object* owner, float from, float to, float duration, Ease ease,
                      std::function<void(float)> apply, std::function<void()> onComplete = {});
    // The object's local scale to `target`; it ends exactly on the target.
    TweenHandle ScaleTo(GameObject* object, Vec2 target, float duration, Ease ease = Ease::Linear,
                        std::function<void()> onComplete = {});

    void Kill(TweenHandle handle);
    void KillAll(const Object* owner);
    bool IsActive(TweenHandle handle) const;
    size_t ActiveCount() const;

    // Game seconds of this frame, counted in double as the game clock is: a long tween ends on the
    // same frame as a Wait of the same length.
    void Tick(double dt);
    void Clear();

    static Vec2 Bezier(const std::array<Vec2, 4>& p, float t);
    static Vec2 BezierTangent(const std::array<Vec2, 4>& p, float t);

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    bool _ticking = false;
};

// Shortcuts on the current world's tween system.
struct Tween {
    static TweenHandle MoveTo(GameObject* object, Vec2 target, float duration,
                              std::function<void()> onComplete = {});
    static TweenHandle MovePath(GameObject* object, const std::array<Vec2, 4>& path, float duration,
                                bool orientToPath, std::function<void()> onComplete = {});
    static TweenHandle ScaleTo(GameObject* object, Vec2 target, float duration, Ease ease = Ease::Linear,
                               std::function<void()> onComplete = {});
    static void Kill(TweenHandle handle);
};

// A routine's wait for a tween of the current world to end, whichever way: completed, killed,
// or its object destroyed. Tweens move after the routines, so the routine goes on in the
// frame after the tween's last.
//   co_await WaitForTween(Tween::MoveTo(coin, purse, 0.4f));
WaitAwaiter WaitForTween(TweenHandle handle);

}  // namespace engine
