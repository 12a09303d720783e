#pragma once
// The running world: the object tree, the update lists, the routines, the tweens and the
// clocks. One world is current at a time; game code reaches it through GameObject, Time
// and the component operations. Frame():
//   1. Start for every component awaiting it (active and enabled)
//   2. the fixed steps the frame's game time allows
//   3. Update
//   4. routines that are due, in the order they were started (RoutineScheduler)
//   5. tweens
//   6. LateUpdate
//   7. deferred destroys, then a scene load that was asked for
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine {

class Component;
class GameObject;
class TweenSystem;

class World {
public:
    // Uses the given clock for real time; a ManualClock makes the world deterministic.
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that game code talks to. Constructing a world makes it current; when the current
    // world ends, the newest world still alive (if any) becomes current.
    static World* Current();
    void MakeCurrent();

    void Frame();
    // Convenience for tests and the headless runner: advances a ManualClock by dt then
    // runs a frame. Returns false when the clock is not manual.
    bool Step(double dt);
    // Runs frames of dt until `seconds` of game time have passed.
    void RunFor(double seconds, double dt);

    Clock& clock() const { return *_clock; }
    ManualClock* manualClock() const;

    double gameTime() const { return _gameTime; }
    float deltaTime() const { return _deltaTime; }
    double realTime() const;
    float unscaledDeltaTime() const { return _unscaledDelta; }
    int64_t frameCount() const { return _frameCount; }

    // Application events, sent to every awoken component of an active object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Clean quit: OnApplicationQuit to all, then every object deactivated and destroyed.
    void Quit();
    bool quitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // Activates several roots as one: every Awake of all of them before any OnEnable.
    void ActivateTogether(const std::vector<GameObject*>& roots);

    // Loads another scene at the end of this frame: every root not kept is destroyed, then
    // `build` makes the new scene's objects.
    void LoadScene(std::function<void(World&)> build);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // All components in creation order (some entries may be null until the end of frame).
    const std::vector<Component*>& allComponents() const { return _components; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    TweenSystem& tweens() const { return *_tweens; }

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine, std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner, std::string_view name);
    void StopAllRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;

    // Deletes every object now (OnDisable/OnDestroy as for a destroy).
    void Clear();

    // The per-hook lists are rebuilt before their next walk.
    void MarkHookListsDirty() { _hookListsDirty = true; }

private:
    friend class GameObject;
    friend class Component;

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void Register(Component* c);
    void Unregister(Component* c);
    void MarkDestroyRequested(GameObject* o);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    void ProcessDestroys();
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void CompactComponents();
    void RebuildHookLists();
    void RunStarts();
    void RunFixedSteps();

    // Hooks driven by activation changes.
    void OnBecameActive(const std::vector<GameObject*>& objects);
    void OnBecameInactive(const std::vector<GameObject*>& objects);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    std::unique_ptr<Clock> _clock;
    double _realStart = 0.0;
    double _lastReal = 0.0;
    double _gameTime = 0.0;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDelta = 0.0f;
    int64_t _frameCount = 0;
    bool _quitRequested = false;
    bool _inFrame = false;

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components;
    bool _componentsDirty = false;
    // The started components that take each per-step hook, in creation order. Rebuilt only between
    // walks, so that a walk never sees a list change under it.
    std::vector<Component*> _fixedList, _updateList, _lateList;
    bool _hookListsDirty = true;
    std::vector<Component*> _pendingStart;
    // Handles, not pointers: an OnDestroy may destroy at once what an earlier request named.
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::function<void(World&)> _pendingScene;

    RoutineScheduler _routines;

    std::unique_ptr<TweenSystem> _tweens;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {
template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : _components) {
        if (!c || c->IsDestroyRequested()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}
}  // namespace engine
