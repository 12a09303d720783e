/*
 * Drives one game world: its frame, its tree of objects and the hooks of their components. A frame
 * turns the clock's advance into capped game time, then runs the starts, fixed steps, updates,
 * routines, tweens and late updates, then the queued destroys and last a pending scene change.
 * Hooks are called from lists rebuilt when a dirty flag is set, while the full component list
 * keeps null gaps until it is compacted. Work that runs hooks makes its world current and puts the
 * previous one back, so the static lookup finds the right one.
 */
#include "engine/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Tween.h"

namespace engine {
namespace {

World* g_current = nullptr;
// Every live world, oldest first: when the current one ends, the newest left takes its place.
std::vector<World*> g_live;

// Time::kFixedDeltaTime is a float and widens to about 0.0199999996, so subtracting it step after
// step would drift away from game time.
constexpr double kFixedStep = 0.02;  // the accumulator counts in exact hundredths
// Absorbs rounding in sums of deltas. Ten frames of 0.1 add up to 0.9999999999999999, and without
// the margin RunFor(1.0, 0.1) would run an eleventh.
constexpr double kTimeEpsilon = 1e-6;

// A throwing hook is logged and the game goes on, as engines do.
template <class Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
    // Callers set their state flags before the hook runs, so a hook that throws still counts as
    // done: a failing Start is not tried again on the next frame.
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError("{} of a component on '{}' failed: {}", hook,
                        c->gameObject() ? c->gameObject()->name() : "?", e.what());
    } catch (...) {
        Debug::LogError("{} of a component on '{}' failed", hook,
                        c->gameObject() ? c->gameObject()->name() : "?");
    }
}

}  // namespace

// Takes over the clock, which must not be null because it is read at once. The new world becomes
// current immediately, even when another one is live.
World::World(std::unique_ptr<Clock> clock)
    : _clock(std::move(clock)), _tweens(std::make_unique<TweenSystem>()) {
    // Both marks begin at the same reading, so the first frame measures from construction and not
    // from the clock's arbitrary zero.
    _realStart = _lastReal = _clock->Now();
    g_live.push_back(this);
    g_current = this;
}

World::~World() {
    // The objects go first, while the routines, tweens and clock that their OnDisable and
    // OnDestroy may use still exist.
    Clear();
    _routines.DestroyAll();
    std::erase(g_live, this);
    if (g_current == this) g_current = g_live.empty() ? nullptr : g_live.back();
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

// Null when the world runs on another kind of clock, which is how Step knows that it cannot move
// time itself.
ManualClock* World::manualClock() const {
    return dynamic_cast<ManualClock*>(_clock.get());
}

double World::realTime() const {
    return _clock->Now() - _realStart;
}

// The clock moves by the whole dt but game time by at most the cap: Step(0.5) adds 0.5 to real
// time and about 0.333 to game time.
bool World::Step(double dt) {
    ManualClock* manual = manualClock();
    if (!manual) return false;
    manual->Advance(dt);
    Frame();
    return true;
}

// Counts game time, so a dt above the cap takes more frames: RunFor(1.0, 0.5) runs three, each
// worth a third of a second. On a manual clock dt must be above zero, or the end is never reached.
// On any other clock the frames run back to back until enough real time has passed.
void World::RunFor(double seconds, double dt) {
    const double end = _gameTime + seconds - kTimeEpsilon;
    while (_gameTime < end && !_quitRequested) {
        if (!Step(dt)) Frame();
    }
}

void World::Frame() {
    World* previous = g_current;
    g_current = this;
    _inFrame = true;

    const double now = _clock->Now();
    // A manual clock can be set backwards. Such a frame has length zero, and the next one measures
    // from the new reading.
    const double real = std::max(0.0, now - _lastReal);
    _lastReal = now;
    _unscaledDelta = static_cast<float>(real);
    // After a stall of 10 seconds the unscaled delta is 10, while the game moves on by a third of
    // a second.
    const double dt = std::min(real, Time::kMaximumDeltaTime);
    _deltaTime = static_cast<float>(dt);
    _gameTime += dt;
    ++_frameCount;

    // Starts come before the other hooks, so a component that starts now gets its first
    // FixedUpdate and Update in this same frame.
    RunStarts();
    RunFixedSteps();
    // The fixed steps leave their own length in this field; Update must see the frame's length
    // again.
    _deltaTime = static_cast<float>(dt);

    // OnEnable has run and OnDisable not since: enabled on an active object, read from the
    // component alone, without a trip to its object.
    RebuildHookLists();
    const size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        // Tested again because an Update earlier in the loop may have switched this one off. A
        // destroy request alone does not stop the hook: the component stays on until the queue is
        // processed after LateUpdate.
        if (c->_wantsUpdate && c->_started && c->_enableCalled) {
            Guarded(c, "Update", [c] { c->Update(); });
        }
    }

    _routines.ResumeDue(RoutineClock{_frameCount, _gameTime, realTime()});
    _tweens->Tick(dt);

    // A started component that was switched on again during Update, a routine or a tween gets its
    // LateUpdate in this frame.
    RebuildHookLists();
    const size_t lateCount = _lateList.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = _lateList[i];
        if (c->_wantsLateUpdate && c->_started && c->_enableCalled) {
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }

    ProcessDestroys();
    CompactComponents();

    if (_pendingScene) {
        // Moved out and cleared before it runs, so that the build may itself ask for another
        // scene, which then comes at the end of the next frame.
        auto build = std::move(_pendingScene);
        _pendingScene = nullptr;
        // Gathered first because DestroyNow erases from _roots. Weak references are needed since
        // the hooks of one dying root may take another with them.
        std::vector<Ref<GameObject>> drop;
        for (auto& root : _roots)
            if (!root->_keepOnLoad) drop.emplace_back(root.get());
        for (auto& ref : drop)
            if (GameObject* o = ref.Get()) DestroyNow(o);
        CompactComponents();
        build(*this);
    }

    Input::EndFrame();
    _inFrame = false;
    g_current = previous ? previous : this;
}

void World::RunStarts() {
    if (_pendingStart.empty()) return;
    std::vector<Component*> pending;
    // A Start may enable other components, which adds to the queue. Swapping keeps this loop
    // steady and leaves the newcomers for the next frame.
    pending.swap(_pendingStart);
    for (Component* c : pending) {
        // A component switched off and on again before its Start is queued twice; the started flag
        // lets the second entry fall through.
        if (!c || c->_started || c->IsDestroyRequested()) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
        c->_started = true;
        _hookListsDirty = true;  // it joins the lists of the hooks it takes
        Guarded(c, "Start", [c] { c->Start(); });
    }
}

void World::RunFixedSteps() {
    // The remainder carries over: a frame of 0.05 takes two steps and leaves 0.01, and the next
    // frame of 0.05 then takes three.
    _fixedAccumulator += _deltaTime;
    int steps = 0;
    while (_fixedAccumulator >= kFixedStep - kTimeEpsilon && steps < Time::kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= kFixedStep;
        _fixedTime += kFixedStep;
        ++steps;
        _deltaTime = Time::kFixedDeltaTime;
        // Rebuilt for each step, so a started component switched on in one step joins the next.
        RebuildHookLists();
        const size_t count = _fixedList.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = _fixedList[i];
            if (c->_wantsFixedUpdate && c->_started && c->_enableCalled) {
                Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
            }
        }
    }
    // A frame that hit the step limit drops the rest rather than falling further behind.
    if (steps == Time::kMaxFixedStepsPerFrame && _fixedAccumulator >= kFixedStep) {
        _fixedAccumulator = 0.0;
    }
    // The margin lets a step run slightly early. A delta of 0.02f is just under 0.02, still takes
    // its step and leaves a tiny negative remainder, which is cleared here.
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
}

// ---- activation ---------------------------------------------------------------------

void World::OnBecameActive(const std::vector<GameObject*>& objects) {
    // Every Awake of the newly active objects runs before any of their OnEnable.
    for (GameObject* o : objects) {
        // By index, since an Awake may add components to this object and move the vector; those
        // added are reached by the same loop.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            // An Awake can switch its own object off again, and the rest must then wait for the
            // next activation.
            if (!o->_activeInHierarchy) break;
            Component* c = o->_components[i].get();
            if (c->_awoken || c->IsDestroyRequested()) continue;
            c->_awoken = true;
            Guarded(c, "Awake", [c] { c->Awake(); });
        }
    }
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            if (!o->_activeInHierarchy) break;
            Component* c = o->_components[i].get();
            // The enable flag is checked because an Awake or OnEnable run earlier may already have
            // enabled this component through a nested activation.
            if (c->_awoken && c->_enabled && !c->_enableCalled && !c->IsDestroyRequested()) {
                EnableComponent(c);
            }
        }
    }
}

void World::OnBecameInactive(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            // An OnDisable above may have moved this object under an active parent: it stays on.
            if (o->_activeInHierarchy) break;
            Component* c = o->_components[i].get();
            // Routines stop before OnDisable, and also for components that were not enabled.
            // DisableComponent itself stops none.
            StopAllRoutines(*c);
            if (c->_enableCalled) DisableComponent(c);
        }
    }
}

void World::EnableComponent(Component* c) {
    if (!c->_awoken) {
        c->_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        // Awake may have switched off the component or its object; OnEnable must not follow then.
        if (!c->isActiveAndEnabled()) return;
    }
    if (c->_enableCalled) return;
    c->_enableCalled = true;
    // A component that has started goes straight back to the hook lists. One that has not joins
    // them through RunStarts.
    if (c->_started) _hookListsDirty = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->_started) _pendingStart.push_back(c);
}

void World::DisableComponent(Component* c) {
    if (!c->_enableCalled) return;
    // The hook lists need no rebuild here: their loops test this flag before each call, and the
    // next rebuild leaves the component out.
    c->_enableCalled = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::ActivateTogether(const std::vector<GameObject*>& roots) {
    // All roots are switched on before any hook runs, so the Awakes of every root come before the
    // first OnEnable of any of them.
    std::vector<GameObject*> changed;
    for (GameObject* r : roots) {
        if (r->_activeSelf) continue;
        r->_activeSelf = true;
        r->MarkTreeChanged();
        r->UpdateHierarchyActive(r->_parent ? r->_parent->_activeInHierarchy : true, changed);
    }
    if (!changed.empty()) OnBecameActive(changed);
}

// ---- ownership and destroy ----------------------------------------------------------

void World::AddRoot(std::unique_ptr<GameObject> root) {
    _roots.push_back(std::move(root));
}

// Hands ownership to the caller, and dropping the result deletes the object. Gives null for an
// object that is not a root.
std::unique_ptr<GameObject> World::DetachRoot(GameObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void World::Register(Component* c) {
    // The stored position lets Unregister find the slot without a search, so whatever moves
    // entries must update it.
    c->_listIndex = static_cast<int>(_components.size());
    _components.push_back(c);
}

void World::RebuildHookLists() {
    if (!_hookListsDirty) return;
    _hookListsDirty = false;
    _fixedList.clear();
    _updateList.clear();
    _lateList.clear();
    // Only what has started and is on can take a hook: the many components of closed dialogs
    // and hidden panels are not walked every frame. One switched on again joins at the next
    // rebuild.
    for (Component* c : _components) {
        if (!c || !c->_started || !c->_enableCalled) continue;
        if (c->_wantsFixedUpdate) _fixedList.push_back(c);
        if (c->_wantsUpdate) _updateList.push_back(c);
        if (c->_wantsLateUpdate) _lateList.push_back(c);
    }
}

void World::Unregister(Component* c) {
    if (c->_listIndex >= 0 && static_cast<size_t>(c->_listIndex) < _components.size() &&
        _components[static_cast<size_t>(c->_listIndex)] == c) {
        // The slot is emptied, not erased, so loops running by index and the positions held by
        // other components stay right.
        _components[static_cast<size_t>(c->_listIndex)] = nullptr;
        _componentsDirty = true;
    }
    // The hook lists hold plain pointers and must be rebuilt before they are next walked, or they
    // would keep one to a deleted component.
    _hookListsDirty = true;
    // DestroyNow reads -1 as already unregistered in its last pass.
    c->_listIndex = -1;
    std::erase(_pendingStart, c);
    StopAllRoutines(*c);
}

void World::CompactComponents() {
    if (!_componentsDirty) return;
    size_t out = 0;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c) continue;
        // Keeps the order of registration: from A, null, B the result is A, B, with B's position
        // going from 2 to 1.
        c->_listIndex = static_cast<int>(out);
        _components[out++] = c;
    }
    _components.resize(out);
    _componentsDirty = false;
}

void World::MarkDestroyRequested(GameObject* o) {
    o->_destroyRequested = true;
    for (auto& c : o->_components) c->_destroyRequested = true;
    // The mark covers the whole subtree, so a later request for a child or one of its components
    // returns early and is not queued twice.
    for (auto& ch : o->_children) MarkDestroyRequested(ch.get());
}

void World::QueueDestroy(GameObject* o) {
    if (o->_destroyRequested) return;
    MarkDestroyRequested(o);
    _destroyQueue.emplace_back(o);
}

void World::QueueDestroy(Component* c) {
    if (c->_destroyRequested) return;
    c->_destroyRequested = true;
    _componentDestroyQueue.emplace_back(c);
}

void World::ProcessDestroys() {
    // OnDestroy may destroy further objects: go on until nothing is queued.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // Swapped out so that hooks can queue more during the loop. The references come back empty
        // for whatever an earlier destroy in the batch has already deleted.
        std::vector<Ref<Component>> comps;
        comps.swap(_componentDestroyQueue);
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(c);

        std::vector<Ref<GameObject>> objs;
        objs.swap(_destroyQueue);
        for (auto& ref : objs)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
}

void World::DestroyComponentNow(Component* c) {
    // Read first, because the erase below deletes the component and its owner is still needed
    // afterwards.
    GameObject* owner = c->_gameObject;
    StopAllRoutines(*c);
    if (c->_enableCalled) DisableComponent(c);
    // A component that was never awake gets no OnDestroy, just as it got no Awake.
    if (c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    Unregister(c);
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    owner->MarkTreeChanged();
}

void World::DestroyNow(GameObject* o) {
    // Clear and a scene change come here without queueing, so the tree may not be marked yet.
    if (!o->_destroyRequested) MarkDestroyRequested(o);
    if (o->_activeInHierarchy) {
        std::vector<GameObject*> changed;
        // The whole tree is turned inactive before the first OnDisable, so no hook sees a
        // half-active tree.
        std::function<void(GameObject*)> collect = [&](GameObject* g) {
            if (!g->_activeInHierarchy) return;
            g->_activeInHierarchy = false;
            changed.push_back(g);
            for (auto& ch : g->_children) collect(ch.get());
        };
        collect(o);
        OnBecameInactive(changed);
    }
    // OnDestroy may add components or children to the dying tree: index loops that see what
    // is added, then a last pass that unregisters what was added to an object already done.
    std::function<void(GameObject*)> finish = [&](GameObject* g) {
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* raw = g->_components[i].get();
            if (raw->_awoken) Guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
            Unregister(raw);
        }
        for (size_t i = 0; i < g->_children.size(); ++i) finish(g->_children[i].get());
    };
    finish(o);
    std::function<void(GameObject*)> forget = [&](GameObject* g) {
        for (auto& c : g->_components)
            if (c->_listIndex >= 0) Unregister(c.get());
        for (auto& ch : g->_children) forget(ch.get());
    };
    forget(o);
    // The parent is looked up only after the hooks, which had a chance to move the object.
    if (o->_parent) {
        o->_parent->MarkTreeChanged();
        auto& siblings = o->_parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == o; });
        if (it != siblings.end()) siblings.erase(it);  // deletes the subtree
    } else {
        DetachRoot(o);  // the returned owner deletes it here
    }
}

// Loops until no root is left, so roots created by dying objects go too. The queues can then be
// dropped, as what they asked for has been destroyed.
void World::Clear() {
    World* previous = g_current;
    g_current = this;
    while (!_roots.empty()) DestroyNow(_roots.back().get());
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    CompactComponents();
    _routines.Compact();
    _tweens->Clear();
    g_current = previous;
}

// ---- application events -------------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    // The count is fixed beforehand, so components added by these hooks are not told. Those
    // removed meanwhile leave a null, which is skipped.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // Only the object must be active: a component that is switched off itself still hears of
        // the pause.
        if (c && c->_awoken && c->_gameObject->_activeInHierarchy)
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void World::SendApplicationFocus(bool focused) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_awoken && c->_gameObject->_activeInHierarchy)
            Guarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    }
}

void World::Quit() {
    World* previous = g_current;
    // The quit hooks run while the whole tree still stands; only then is it destroyed. The flag
    // set at the end makes RunFor stop.
    g_current = this;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_awoken && c->_gameObject->_activeInHierarchy)
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    Clear();
    _quitRequested = true;
    g_current = previous;
}

void World::LoadScene(std::function<void(World&)> build) {
    // Only stored here and built at the end of a frame, after its destroys. A second call before
    // that replaces the first.
    _pendingScene = std::move(build);
}

// ---- routines -----------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine, std::string_view name) {
    // An inactive object has already been through OnBecameInactive, which is what would stop its
    // routines, so a new one is refused with an empty handle.
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Routine '{}' was not started: the object '{}' is inactive", name,
                          owner.gameObject() ? owner.gameObject()->name() : "?");
        return {};
    }
    World* previous = g_current;
    // Whatever the routine system runs during the start finds this world as the current one, even
    // when the call comes from outside a frame.
    g_current = this;
    const RoutineHandle handle = _routines.Start(owner, std::move(routine), name);
    g_current = previous;
    return handle;
}

void World::StopRoutine(RoutineHandle handle) {
    _routines.Stop(handle);
}

void World::StopRoutines(const Component& owner, std::string_view name) {
    _routines.Stop(owner, name);
}

void World::StopAllRoutines(const Component& owner) {
    _routines.StopAll(owner);
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
    return _routines.IsRunning(handle);
}

size_t World::RoutineCount() const {
    return _routines.Count();
}

}  // namespace engine
