/*
 * Passes enabling and routine requests on to the world of the component's object. Reaching a base
 * update hook means the subclass has no override, so the hook clears its flag and marks the
 * world's hook lists dirty. The routine calls and transform need an attached object, while
 * SetEnabled and isActiveAndEnabled accept a null one.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

Component::~Component() = default;

void Component::FixedUpdate() {
    _wantsFixedUpdate = false;
    _gameObject->world().MarkHookListsDirty();
}

void Component::Update() {
    _wantsUpdate = false;
    _gameObject->world().MarkHookListsDirty();
}

void Component::LateUpdate() {
    _wantsLateUpdate = false;
    _gameObject->world().MarkHookListsDirty();
}

Transform& Component::transform() const { return _gameObject->transform; }

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so a detached or inactive component just remembers the choice
    // without the world being told.
    if (!_gameObject || !_gameObject->activeInHierarchy()) return;
    if (enabled) {
        _gameObject->world().EnableComponent(this);
    } else {
        _gameObject->world().DisableComponent(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string_view name) {
    return _gameObject->world().StartRoutine(*this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineHandle handle) { _gameObject->world().StopRoutine(handle); }

void Component::StopCoroutine(std::string_view name) { _gameObject->world().StopRoutines(*this, name); }

void Component::StopAllCoroutines() { _gameObject->world().StopAllRoutines(*this); }

}  // namespace engine
