#pragma once
// A button: click listeners, press and release, and an interactable flag. A button that is
// not interactable ignores the pointer and is drawn greyed.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    Button() : Component(WidgetKind::Button) {}
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) {
        _interactable = value;
        if (!value) _pressed = false;
    }
    bool pressed() const { return _pressed; }

    // What a tap does, for the scene and for tests.
    void Click() {
        if (_interactable && isActiveAndEnabled()) onClick.Invoke();
    }

    void OnPointerDown(Vec2) override {
        if (!_interactable || !isActiveAndEnabled()) return;
        _pressed = true;
        onPress.Invoke();
    }
    void OnPointerUp(Vec2) override {
        if (!_pressed) return;
        _pressed = false;
        onRelease.Invoke();
    }
    void OnPointerClick(Vec2) override { Click(); }

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
