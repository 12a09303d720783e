#pragma once
// The base of every game behaviour. The world calls the lifecycle hooks:
//   Awake        once, when its object is first active in the hierarchy
//   OnEnable     at each activation of the object while enabled, and when enabled again
//   Start        once, at the beginning of the first frame in which it is active and enabled
//   FixedUpdate  each fixed step (0.02 game seconds)
//   Update       each frame
//   LateUpdate   each frame, after every Update and every routine of the frame
//   OnDisable    at each deactivation of the object while enabled, and when disabled
//   OnDestroy    when it (or its object) is destroyed, if it was awoken
// A disabled component gets no updates; its routines go on.
#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Which of the drawn widgets a component is, so that the front-end reads what to draw from a
// field rather than testing every component's type every frame.
enum class WidgetKind : uint8_t { None, Image, Text, Button, RectMask, ParticleSystem };

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    WidgetKind widgetKind() const { return _widgetKind; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine on this component. It runs at once up to its first wait. On an
    // inactive object the routine is not started (logged) and the handle is empty.
    RoutineHandle StartCoroutine(Routine routine, std::string_view name = {});
    void StopCoroutine(RoutineHandle handle);
    // Stops every routine of that name on this component.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

protected:
    Component() = default;
    explicit Component(WidgetKind kind) : _widgetKind(kind) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component as not wanting that call, so that the world skips
    // it from then on; overrides never call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    int _listIndex = -1;         // position in the world's update list
    bool _wantsFixedUpdate = true;
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
    WidgetKind _widgetKind = WidgetKind::None;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
}  // namespace engine
