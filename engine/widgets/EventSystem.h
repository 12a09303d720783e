#pragma once
// Turns pointer input into presses, releases and clicks on the topmost object under the
// pointer that takes taps (an Image with raycastTarget or a PointerHandler), bubbling up to
// the nearest PointerHandler. Dragging anywhere over a scroll view's content scrolls it and
// cancels the click.
// The desktop front-end and the tests drive the same code.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class ScrollView;

class EventSystem {
public:
    static constexpr float kDragThreshold = 14.0f;  // design pixels

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void Wheel(Vec2 position, float pixels);

    // Press and release at one point, as a tap.
    void Tap(Vec2 position) {
        PointerDown(position);
        PointerUp(position);
    }
    // Taps the centre of an object.
    void TapObject(const GameObject* object);

    // The topmost object taking taps at a point, or nullptr.
    static GameObject* Raycast(Vec2 position);
    // The innermost scroll view a drag or wheel at a point moves, whatever child of its
    // content is under the pointer; nullptr when something else lies on top.
    static ScrollView* ScrollAt(Vec2 position);
    // Whether a point is inside every clipping rectangle above the object.
    static bool InsideMasks(const GameObject* object, Vec2 position);

private:
    Ref<GameObject> _pressed;  // the object whose handler got the press
    Ref<ScrollView> _scroll;   // the scroll view the press happened in
    Vec2 _downAt;
    Vec2 _last;
    bool _down = false;
    bool _dragging = false;
};

}  // namespace engine
